/*
 * Converts between the fixed-width bytes of a table column and Variant values. Read picks a parser
 * by field type and answers Null for bytes that do not parse, so damaged content does not stop a
 * table from being read. Write works the other way: it fills the whole column, then lays text from
 * the left or digits against the right edge, and raises EDBFException where a number or character
 * does not fit. Memo columns hold only a block number, which has its own pair of functions.
 * Nothing is kept between calls; the caller owns the buffer, which must have Field.Size() bytes.
 */
#include "platform/data/DbfFieldCodec.h"

#include "core/values/DateTimeCodec.h"
#include "platform/data/DataTexts.h"
#include "platform/data/DbfCodePage.h"
#include "platform/data/DbfTableFile.h"
#include "platform/data/EDBFException.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace DbfFieldCodec {

namespace {

// The bytes up to the first zero byte.
int TextLength(const char *Bytes, int Size)
{
    const void *zero = std::memchr(Bytes, 0, size_t(Size));
    return zero ? int(static_cast<const char *>(zero) - Bytes) : Size;
}

// Blanks and control characters off both ends.
std::string_view Trimmed(const char *Bytes, int Size)
{
    // The comparison goes through uchar because letters above 127 would be negative as signed char
    // and be trimmed like blanks. The result is a view into Bytes and must not outlive that
    // buffer.
    int end = TextLength(Bytes, Size);
    int begin = 0;
    while (begin < end && uchar(Bytes[begin]) <= ' ')
        ++begin;
    while (end > begin && uchar(Bytes[end - 1]) <= ' ')
        --end;
    return std::string_view(Bytes + begin, size_t(end - begin));
}

// The plus sign is taken off first because from_chars does not accept one. The whole text must be
// used up: "+42" gives 42, while "42x", a lone "+" and a number beyond 64 bits fail.
bool ReadInteger(std::string_view Text, qint64 &Value)
{
    if (!Text.empty() && Text.front() == '+')
        Text.remove_prefix(1);
    if (Text.empty())
        return false;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return error == std::errc() && end == Text.data() + Text.size();
}

// Cuts a run of digits into numbers: "20240315" with widths 4, 2, 2 gives 2024, 3, 15. Count must
// be the sum of the widths, since the length check against it is what keeps the inner loop within
// Text.
bool ReadDigits(std::string_view Text, int Count, int *Parts, const int *Widths, int PartCount)
{
    if (int(Text.size()) != Count)
        return false;
    for (char c : Text) {
        if (c < '0' || c > '9')
            return false;
    }
    int at = 0;
    for (int i = 0; i < PartCount; ++i) {
        int value = 0;
        for (int k = 0; k < Widths[i]; ++k)
            value = value * 10 + (Text[size_t(at + k)] - '0');
        Parts[i] = value;
        at += Widths[i];
    }
    return true;
}

Variant ReadDate(std::string_view Text)
{
    static const int widths[] = {4, 2, 2};
    int p[3];
    double date = 0;
    // The digits are checked first, as p is filled only when they are good. A date that encodes to
    // 0 counts as no date.
    if (!ReadDigits(Text, 8, p, widths, 3) || !DateTimeCodec::tryEncodeDate(p[0], p[1], p[2], &date)
        || date == 0)
        return Variant::null();
    return Variant::fromDateTime(date);
}

Variant ReadTime(std::string_view Text)
{
    static const int widths[] = {2, 2, 2};
    int p[3];
    double time = 0;
    if (!ReadDigits(Text, 6, p, widths, 3) || !DateTimeCodec::tryEncodeTime(p[0], p[1], p[2], 0, &time))
        return Variant::null();
    return Variant::fromDateTime(time);
}

// One bad half makes the whole value Null; a good date is not kept with a failed time.
Variant ReadDateTime(std::string_view Text)
{
    static const int widths[] = {4, 2, 2, 2, 2, 2};
    int p[6];
    double date = 0;
    double time = 0;
    if (!ReadDigits(Text, 14, p, widths, 6) || !DateTimeCodec::tryEncodeDate(p[0], p[1], p[2], &date)
        || !DateTimeCodec::tryEncodeTime(p[3], p[4], p[5], 0, &time))
        return Variant::null();
    return Variant::fromDateTime(DateTimeCodec::combine(date, time));
}

// A number outside the range of its type becomes Null and is not wrapped: 40000 is Null for
// ftSmallint but 40000 for ftWord.
Variant ReadIntegerValue(TFieldType Type, std::string_view Text)
{
    qint64 value = 0;
    if (!ReadInteger(Text, value))
        return Variant::null();
    if (Type == ftSmallint)
        return value >= -32768 && value <= 32767 ? Variant::fromInt16(qint16(value)) : Variant::null();
    if (Type == ftWord)
        return value >= 0 && value <= 65535 ? Variant::fromUInt16(quint16(value)) : Variant::null();
    // A column wider than a 32-bit number reads as the number it holds.
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return Variant(int(value));
    return Variant(static_cast<long long>(value));
}

Variant ReadFloat(TFieldType Type, std::string_view Text)
{
    if (!Text.empty() && Text.front() == '+')
        Text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // from_chars also accepts words such as "inf" and "nan", hence the isfinite test.
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() || !std::isfinite(value))
        return Variant::null();
    if (Type == ftCurrency) {
        try {
            // A number Currency refuses must read as Null like other unusable content, so the
            // exception ends here.
            return Variant(Currency::fromDouble(value));
        } catch (const Exception &) {
            return Variant::null();
        }
    }
    return Variant(value);
}

Variant ReadWideText(const char *Bytes, int Size, const Fillers &Fill)
{
    // Two bytes make a unit; an odd last byte is left out.
    const int units = Size / 2;
    QString text(units, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    int length = 0;
    for (; length < units; ++length) {
        // The low byte comes first in the file, and putting the unit together by shifts gives the
        // same result on any processor.
        const char16_t unit = char16_t(uchar(Bytes[2 * length]) | (uchar(Bytes[2 * length + 1]) << 8));
        if (unit == 0)
            break;
        out[length] = unit;
    }
    // Filling a column with blank bytes (0x20) makes each free unit read as 0x2020, so those are
    // stripped when blanks are the padding.
    while (length > 0 && (out[length - 1] < 33 || (Fill.BlankPaddedWideText && out[length - 1] == 0x2020)))
        --length;
    if (length == 0)
        return Variant::null();
    text.truncate(length);
    return text;
}

[[noreturn]] void TooWide(const TDBFField &Field, const QByteArray &Text)
{
    throw EDBFException(DataTexts::DbfNumberTooWide.arg(QString::fromLatin1(Text), Field.FieldName())
                            .arg(Field.Size()));
}

void WriteRightAligned(const TDBFField &Field, const QByteArray &Text, char *Bytes)
{
    // The check must come before the copy: a longer text would make the target start before the
    // column. Bytes to the left keep the filler Write has set, so "42" in a column of 6 has four
    // blanks before it.
    if (Text.size() > Field.Size())
        TooWide(Field, Text);
    std::memcpy(Bytes + Field.Size() - Text.size(), Text.constData(), size_t(Text.size()));
}

QByteArray FixedPoint(const TDBFField &Field, double Value, int Decimals)
{
    if (!std::isfinite(Value))
        TooWide(Field, QByteArray::number(Value));
    // The largest double has 309 digits before the point, which leaves room for sign, point and
    // decimals; if they still do not fit, to_chars reports it and the number counts as too wide.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed,
                                      Decimals);
    if (result.ec != std::errc())
        TooWide(Field, QByteArray::number(Value));
    return QByteArray(buffer, result.ptr - buffer);
}

QByteArray CurrencyText(::Currency Value)
{
    const qint64 scaled = Value.scaled();
    // The sign is removed in unsigned arithmetic because the lowest 64-bit number has no positive
    // counterpart and negating it would overflow.
    const quint64 magnitude = scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled);
    QByteArray text = QByteArray::number(magnitude / quint64(::Currency::Scale));
    text += '.';
    // The fraction is padded to four digits so its leading zeros survive: with a Scale of 10000,
    // -10500 becomes "-1.0500". The column's own precision plays no part.
    text += QByteArray::number(magnitude % quint64(::Currency::Scale)).rightJustified(4, '0');
    return scaled < 0 ? '-' + text : text;
}

// Pads each number with zeros to its width but does not shorten a longer one: 2024, 3, 5 give
// "20240305", while a five-digit year makes the text one longer, and WriteRightAligned then
// refuses it in a column of 8.
QByteArray Digits(const std::initializer_list<std::pair<int, int>> &Parts)
{
    QByteArray text;
    for (const auto &[value, width] : Parts)
        text += QByteArray::number(value).rightJustified(width, '0');
    return text;
}

void WriteText(const TDBFField &Field, const QString &Text, char *Bytes, const DbfCodePage &CodePage)
{
    // Text is cut to the column where a number would raise. The cut comes before encoding, so a
    // character beyond it cannot raise; the copy is limited again because one character may take
    // several bytes.
    const QByteArray encoded = EncodeText(Field, QStringView(Text).left(Field.Size()), CodePage);
    std::memcpy(Bytes, encoded.constData(), size_t(std::min<qsizetype>(encoded.size(), Field.Size())));
}

void WriteWideText(const TDBFField &Field, const QString &Text, char *Bytes)
{
    // Size counts bytes, so a column of 20 takes 10 units; the rest of a longer text is dropped.
    const qsizetype units = std::min<qsizetype>(Text.size(), Field.Size() / 2);
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = Text.at(i).unicode();
        Bytes[2 * i] = char(unit & 0xFF);
        Bytes[2 * i + 1] = char(unit >> 8);
    }
}

} // namespace

QByteArray EncodeText(const TDBFField &Field, QStringView Text, const DbfCodePage &CodePage)
{
    QByteArray encoded;
    if (CodePage.Encode(Text, encoded))
        return encoded;
    // Name the first character the code page lacks.
    qsizetype at = 0;
    qsizetype width = 1;
    for (; at < Text.size(); at += width) {
        // A surrogate pair is tried as one piece, otherwise its halves would fail singly and the
        // message would show half a character.
        width = Text[at].isHighSurrogate() && at + 1 < Text.size() ? 2 : 1;
        QByteArray probe;
        if (!CodePage.Encode(Text.mid(at, width), probe))
            break;
    }
    throw EDBFException(DataTexts::DbfNotInCodePage.arg(Field.FieldName(), Text.mid(at, width).toString(),
                                                        QString::fromLatin1(CodePage.Name())));
}

TDBFDataType DataTypeOf(const DbfDescriptor &Descriptor)
{
    switch (Descriptor.Type) {
    case 'C':
        // The subtype splits the letter C into four column types; an unknown subtype reads as
        // plain text.
        switch (Descriptor.SubType) {
        case 1: return dtTime;
        case 2: return dtDateTime;
        case 3: return dtWideString;
        default: return dtString;
        }
    // Decimals decide for N: none gives an integer column, one or more a float. F is a float even
    // without decimals.
    case 'N': return Descriptor.Decimals == 0 ? dtInteger : dtFloat;
    case 'F': return dtFloat;
    case 'D': return dtDate;
    case 'L': return dtBoolean;
    case 'M': return dtMemo;
    default:
        throw EDBFException(DataTexts::DbfUnsupportedType.arg(QString(QChar::fromLatin1(Descriptor.Type))));
    }
}

TFieldType FieldTypeOf(TDBFDataType Type)
{
    switch (Type) {
    case dtString: return ftString;
    case dtInteger: return ftInteger;
    case dtFloat: return ftFloat;
    case dtDate: return ftDate;
    case dtDateTime: return ftDateTime;
    case dtTime: return ftTime;
    case dtBoolean: return ftBoolean;
    case dtMemo: return ftMemo;
    case dtWideString: return ftWideString;
    }
    return ftString;
}

char FillerOf(TFieldType Type, const Fillers &Fill)
{
    // Only text columns follow the table's filler; the others are padded with blanks in both
    // modes.
    return Type == ftString || Type == ftWideString ? Fill.String : Fillers::Number;
}

Variant Read(const TDBFField &Field, TFieldType Type, const char *Bytes, const DbfCodePage &CodePage,
             const Fillers &Fill)
{
    const int size = Field.Size();
    switch (Type) {
    case ftString: {
        int length = TextLength(Bytes, size);
        // Only the end is trimmed, so leading blanks of a text survive, unlike those of numbers
        // and dates.
        while (length > 0 && uchar(Bytes[length - 1]) < 33)
            --length;
        if (length == 0)
            return Variant::null();
        return CodePage.Decode(Bytes, length);
    }
    case ftWideString:
        return ReadWideText(Bytes, size, Fill);
    case ftInteger:
    case ftAutoInc:
    case ftSmallint:
    case ftWord:
        return ReadIntegerValue(Type, Trimmed(Bytes, size));
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return ReadFloat(Type, Trimmed(Bytes, size));
    case ftDate:
        return ReadDate(Trimmed(Bytes, size));
    case ftTime:
        return ReadTime(Trimmed(Bytes, size));
    case ftDateTime:
        return ReadDateTime(Trimmed(Bytes, size));
    case ftBoolean:
        if (size < 1)
            return Variant::null();
        // Only these capital letters count; a blank, as Write leaves for Null, reads as Null.
        switch (Bytes[0]) {
        case 'T':
        case 'Y':
        case 'S': return Variant(true);
        case 'F':
        case 'N': return Variant(false);
        default: return Variant::null();
        }
    default:
        return Variant::null();
    }
}

void Write(const TDBFField &Field, TFieldType Type, const Variant &Value, char *Bytes,
           const DbfCodePage &CodePage, const Fillers &Fill)
{
    // Filling comes first because the writers below set only the bytes they need; without it the
    // rest of a longer former value would remain.
    std::memset(Bytes, FillerOf(Type, Fill), size_t(Field.Size()));
    if (Value.isNull() || Value.isEmpty())
        return;
    switch (Type) {
    case ftString:
        WriteText(Field, Value.toText(), Bytes, CodePage);
        break;
    case ftWideString:
        WriteWideText(Field, Value.toText(), Bytes);
        break;
    case ftInteger:
    case ftAutoInc:
    case ftSmallint:
    case ftWord:
        WriteRightAligned(Field, QByteArray::number(Value.toInt64()), Bytes);
        break;
    case ftFloat:
    case ftBCD:
        WriteRightAligned(Field, FixedPoint(Field, Value.toDouble(), Field.Precision()), Bytes);
        break;
    case ftCurrency:
        WriteRightAligned(Field, CurrencyText(Value.toCurrency()), Bytes);
        break;
    case ftDate: {
        const auto d = DateTimeCodec::decode(Value.toDateTime());
        WriteRightAligned(Field, Digits({{d.year, 4}, {d.month, 2}, {d.day, 2}}), Bytes);
        break;
    }
    case ftTime: {
        const auto d = DateTimeCodec::decode(Value.toDateTime());
        WriteRightAligned(Field, Digits({{d.hour, 2}, {d.minute, 2}, {d.second, 2}}), Bytes);
        break;
    }
    case ftDateTime: {
        const double value = Value.toDateTime();
        // Zero is written as fourteen zeros and not decoded into a calendar date.
        if (value == 0) {
            WriteRightAligned(Field, QByteArray(14, '0'), Bytes);
            break;
        }
        const auto d = DateTimeCodec::decode(value);
        WriteRightAligned(Field,
                          Digits({{d.year, 4}, {d.month, 2}, {d.day, 2}, {d.hour, 2}, {d.minute, 2},
                                  {d.second, 2}}),
                          Bytes);
        break;
    }
    case ftBoolean:
        if (Field.Size() > 0)
            Bytes[0] = Value.toBool() ? 'T' : 'F';
        break;
    default:
        break;
    }
}

quint32 MemoBlock(const char *Bytes, int Size)
{
    qint64 block = 0;
    // Numbers beyond 32 bits give 0, the same answer as an empty column, so callers need to test
    // for 0 only.
    if (!ReadInteger(Trimmed(Bytes, Size), block) || block < 0 || block > 0xFFFFFFFFLL)
        return 0;
    return quint32(block);
}

void WriteMemoBlock(quint32 Block, char *Bytes, int Size)
{
    // Zeros pad the number, not the blanks of other columns: block 12 in a column of 10 is
    // "0000000012", which MemoBlock reads back as 12.
    QByteArray text = QByteArray::number(Block).rightJustified(Size, '0');
    if (text.size() > Size)
        text = text.right(Size);
    std::memcpy(Bytes, text.constData(), size_t(Size));
}

} // namespace DbfFieldCodec
