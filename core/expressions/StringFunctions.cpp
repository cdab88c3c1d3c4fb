// Text functions. Positions count from 1; lengths are UTF-16 code units.

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"
#include "core/expressions/TextSizeLimit.h"
#include "core/support/CodePage.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/StringUtils.h"

#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <cstring>

namespace {

// The functions here share one shape: static texts that describe the function, and a Calc that
// reads Params and writes Result. They are static because RegisterFunction is given only the type.
// ParamTypes has one letter per parameter, in the order of the indexes Calc uses: the "SSSN" of
// PAD goes with three texts in Params[0] to Params[2] and a number in Params[3]. A change to one
// needs the same change to the other.
class TNewLineFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("NEWLINE"); }
    static QString ParamTypes() { return QStringLiteral(""); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString Description()
    {
        return QStringLiteral("Inserts new line.");
    }
    void Calc(Variant &Result) override;
};

// Repairs text whose UTF-8 bytes were read as characters of the legacy code page. With
// Windows-1252, U+00C3 followed by U+00A9 stands for the bytes C3 A9 and becomes the single
// character U+00E9.
class TUTF8DecodeFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("UTF8DECODE"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("utf-8 string"); }
    static QString Description()
    {
        return QStringLiteral("Decodes utf-8 string.");
    }
    void Calc(Variant &Result) override;
};

class TChrFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("CHR"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("ascii code"); }
    static QString Description()
    {
        return QStringLiteral("Returns charecter with given ascii code.");
    }
    void Calc(Variant &Result) override;
};

class TSqlEncodeFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("SQLENCODE"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString Description()
    {
        return QStringLiteral("Converts given string to sql.");
    }
    void Calc(Variant &Result) override;
};

class TUpperFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("UPPER"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString Description()
    {
        return QStringLiteral("Converts given string to upper case.");
    }
    void Calc(Variant &Result) override;
};

class TLowerFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("LOWER"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString Description()
    {
        return QStringLiteral("Converts given string to lower case.");
    }
    void Calc(Variant &Result) override;
};

// Both pads and cuts, so the result has exactly the asked length. PAD("42"; "0"; "L"; 5) gives
// "00042", and PAD("12345"; "0"; "L"; 3) gives "345".
class TPadFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("PAD"); }
    static QString ParamTypes() { return QStringLiteral("SSSN"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("string; character; side; length"); }
    static QString Description()
    {
        return QStringLiteral("Returns padded string with given length, character and side (L or R).");
    }
    void Calc(Variant &Result) override;
};

// COPY("abcdef"; 2; 3) gives "bcd". A range that runs past the end gives what there is, and an
// index beyond the end gives an empty text.
class TCopyFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("COPY"); }
    static QString ParamTypes() { return QStringLiteral("SNN"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("string; index; length"); }
    static QString Description()
    {
        return QStringLiteral("Returns substring of the given string, starting at index and with given length.");
    }
    void Calc(Variant &Result) override;
};

class TPosFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("POS"); }
    static QString ParamTypes() { return QStringLiteral("SS"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("substring; string"); }
    static QString Description()
    {
        return QStringLiteral("Returns the position of the given substring in the given string. If not found function retuns 0.");
    }
    void Calc(Variant &Result) override;
};

class TStringOfCharFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("STRINGOFCHAR"); }
    static QString ParamTypes() { return QStringLiteral("SN"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("character; length"); }
    static QString Description()
    {
        return QStringLiteral("Returns string of the given length with given characters.");
    }
    void Calc(Variant &Result) override;
};

class TTrimFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("TRIM"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString Description()
    {
        return QStringLiteral("Trims the given string.");
    }
    void Calc(Variant &Result) override;
};

class TLenFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("LEN"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString Description()
    {
        return QStringLiteral("Returns the length of the given string.");
    }
    void Calc(Variant &Result) override;
};

// Gives the next text in a series and keeps its pattern: "A9" becomes "B0", and "AB-99" becomes
// "AC-00".
class TIncStringFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("INCSTRING"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString Description()
    {
        return QStringLiteral("Increments given string.");
    }
    void Calc(Variant &Result) override;
};

class TReplaceFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("REPLACE"); }
    static QString ParamTypes() { return QStringLiteral("SSS"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("string; old string; new string"); }
    static QString Description()
    {
        return QStringLiteral("Replaces all occurences of the old string with new string in the given string.");
    }
    void Calc(Variant &Result) override;
};

// Columns count from 0, unlike the positions of COPY and POS: CSVCOL("a;b;c"; 1; ";") gives "b".
// The line is only split at the delimiter, so a quotation mark has no special meaning and stays in
// the value.
class TCsvColFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("CSVCOL"); }
    static QString ParamTypes() { return QStringLiteral("SNS"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("string; col; delimiter"); }
    static QString Description()
    {
        return QStringLiteral("Gets the value of the csv column.");
    }
    void Calc(Variant &Result) override;
};

class TUrlEncodeFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("URLENCODE"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("string"); }
    static QString Description()
    {
        return QStringLiteral("Encode string for the url.");
    }
    void Calc(Variant &Result) override;
};

class TQuoteFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("QUOTE"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("string"); }
    static QString Description()
    {
        return QStringLiteral("Quote string.");
    }
    void Calc(Variant &Result) override;
};

// Words are separated by the space character alone: "hELLO wORLD" becomes "Hello World", but "a-b"
// becomes "A-b".
class TCapitalizeFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("CAPITALIZE"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString ParamNames() { return QStringLiteral("string"); }
    static QString Description()
    {
        return QStringLiteral("Capitalize every word.");
    }
    void Calc(Variant &Result) override;
};

class TGuidFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("GUID"); }
    static QString ParamTypes() { return QStringLiteral(""); }
    static QString Group() { return CoreTexts::GroupString; }
    static QString Description()
    {
        return QStringLiteral("Returns globally unique identifier.");
    }
    void Calc(Variant &Result) override;
};

// Guards at(0), which needs a text that is not empty, and names the calling function in the error.
// Further characters are ignored, so "ab" counts as "a".
QChar firstCharacter(const QString &character, const QString &function)
{
    if (character.isEmpty())
        throw Exception(CoreTexts::ExprEmptyCharacter.arg(function));
    return character.at(0);
}

// The text back to the bytes of the program's legacy code page. A C1
// control character the code page cannot hold goes back to the byte of its
// number, as Windows reads the bytes a code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90 and 0x9D of Windows-1252) as those characters.
QByteArray legacyBytes(const QString &text)
{
    const QByteArray codePage = CodePage::legacy();
    QByteArray bytes;
    // Collects neighbouring characters outside the C1 range, so that they are converted in one
    // call instead of one by one.
    QString run;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 || c.unicode() > 0x9F) {
            run += c;
            continue;
        }
        // The waiting run has to be written before the control character, or the bytes would
        // change their order.
        bytes += CodePage::fromUnicode(run, codePage);
        run.clear();
        // Converted alone, so that the answer tells whether the code page holds this very
        // character. A "?" can only be the substitute here, because a real question mark is below
        // 0x80 and went into the run.
        const QByteArray held = CodePage::fromUnicode(QString(c), codePage);
        bytes += held == "?" ? QByteArray(1, char(c.unicode())) : held;
    }
    // What follows the last control character is still in the run; for text without such
    // characters that is the whole text.
    return bytes + CodePage::fromUnicode(run, codePage);
}

void TNewLineFunction::Calc(Variant &Result)
{
    Result = Variant(QStringLiteral("\r\n"));
}

void TUTF8DecodeFunction::Calc(Variant &Result)
{
    Result = Variant(UTF8Decode(Params[0].toText(Settings())));
}

// Only the low byte of the number counts: 321 is 256 + 65 and gives "A", and -1 gives character
// 255. The byte is taken as a Unicode number, not looked up in the legacy code page, so 128 gives
// the control character U+0080. legacyBytes turns such a character back into a byte.
void TChrFunction::Calc(Variant &Result)
{
    Result = Variant(QString(QChar(char16_t(Params[0].toInt64(Settings()) & 0xFF))));
}

// Doubles each single quote and puts a backslash before each percent sign: 5% o'clock becomes 5\%
// o''clock. The result carries no surrounding quotes.
void TSqlEncodeFunction::Calc(Variant &Result)
{
    QString value = Params[0].toText(Settings());
    value.replace(u'\'', QStringLiteral("''"));
    value.replace(u'%', QStringLiteral("\\%"));
    Result = Variant(value);
}

// Uses the full Unicode mapping, so the result can be longer than the argument: the German sharp s
// becomes "SS".
void TUpperFunction::Calc(Variant &Result)
{
    Result = Variant(Params[0].toText(Settings()).toUpper());
}

void TLowerFunction::Calc(Variant &Result)
{
    Result = Variant(Params[0].toText(Settings()).toLower());
}

void TPadFunction::Calc(Variant &Result)
{
    const QString value = Params[0].toText(Settings());
    // Read before the length is looked at, so an empty fill character raises even when no padding
    // is needed.
    const QChar fillChar = firstCharacter(Params[1].toText(Settings()), FunctionStr);
    // Only a capital "L" pads on the left; any other text, "l" included, pads on the right.
    const bool left = Params[2].toText(Settings()) == u"L";
    // A negative length counts as 0 and gives an empty text; QString would not take it as a size.
    const int length = std::max(0, Params[3].toInt(Settings()));
    // Has to come before the fill is built, since that line already allocates the full length.
    TextSizeLimit::check(length, FunctionStr);
    const QString fill(length, fillChar);
    // The fill alone is as long as the result, so joined with the value it is never too short.
    // Cutting from the far side then keeps the value next to its own edge: "00000" + "42" is
    // "0000042", and its last five characters are "00042".
    Result = Variant(left ? (fill + value).right(length) : (value + fill).left(length));
}

void TCopyFunction::Calc(Variant &Result)
{
    const QString value = Params[0].toText(Settings());
    // An index below 1 is moved to 1 without shortening the length, so index -1 with length 2
    // still gives the first two characters.
    const int index = std::max(1, Params[1].toInt(Settings()));
    const int length = Params[2].toInt(Settings());
    // The length is tested first because mid reads a negative length as "up to the end", while
    // here it means nothing at all.
    Result = Variant(length <= 0 ? QString() : value.mid(index - 1, length));
}

void TPosFunction::Calc(Variant &Result)
{
    const QString sub = Params[0].toText(Settings());
    // indexOf counts from 0 and answers -1 when nothing is found, so adding 1 gives both the
    // position from 1 and the 0 for "not found". An empty substring is answered apart, as indexOf
    // would find it at the start and the result would be 1. Letter case matters here, unlike in
    // REPLACE.
    Result = Variant(sub.isEmpty() ? 0 : int(Params[1].toText(Settings()).indexOf(sub)) + 1);
}

void TStringOfCharFunction::Calc(Variant &Result)
{
    const QChar c = firstCharacter(Params[0].toText(Settings()), FunctionStr);
    const int length = std::max(0, Params[1].toInt(Settings()));
    // Refuses an excessive length before the text is allocated.
    TextSizeLimit::check(length, FunctionStr);
    Result = Variant(QString(length, c));
}

// Strips the space and every control character below it, such as tab and line breaks, but not a
// no-break space, whose number is 160. The inside of the text is left as it is.
void TTrimFunction::Calc(Variant &Result)
{
    const QString value = Params[0].toText(Settings());
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin).unicode() <= 32)
        ++begin;
    // Stops at begin, so a text of nothing but blanks ends with both marks equal and gives an
    // empty result.
    while (end > begin && value.at(end - 1).unicode() <= 32)
        --end;
    Result = Variant(value.mid(begin, end - begin));
}

// A character outside the basic plane, such as most emoji, is stored as two code units and counts
// as 2.
void TLenFunction::Calc(Variant &Result)
{
    Result = Variant(int(Params[0].toText(Settings()).size()));
}

// Counts like an odometer whose wheels are digits, upper-case and lower-case
// letters; other characters pass the carry on.
void TIncStringFunction::Calc(Variant &Result)
{
    QString value = Params[0].toText(Settings());
    if (value.isEmpty()) {
        Result = Variant(QStringLiteral("00001"));
        return;
    }
    // The kind of the character handled last. It matters only when the carry runs off the front,
    // where it is the kind of the leftmost character. The order of the names must match the order
    // of the array front below, which it indexes.
    enum { Digit, Upper, Lower, Other } kind = Other;
    bool carry = true;
    // Goes from the last character to the first and stops as soon as one of them takes the carry,
    // so everything left of that one stays unchanged.
    for (qsizetype i = value.size() - 1; i >= 0 && carry; --i) {
        const char16_t c = value.at(i).unicode();
        // A character that is not the last of its wheel just moves on by one and ends the carry;
        // 9, Z and z start again and leave it set.
        if (c >= u'0' && c <= u'8') {
            value[i] = QChar(c + 1);
            carry = false;
        } else if (c == u'9') {
            value[i] = u'0';
            kind = Digit;
        } else if ((c >= u'A' && c <= u'Y') || (c >= u'a' && c <= u'y')) {
            value[i] = QChar(c + 1);
            carry = false;
        } else if (c == u'Z') {
            value[i] = u'A';
            kind = Upper;
        } else if (c == u'z') {
            value[i] = u'a';
            kind = Lower;
        } else {
            kind = Other;
        }
    }
    // Each wheel has turned over, or there was none, so the text grows by one character: "99" has
    // become "00" and gets a "1" in front, giving "100".
    if (carry) {
        static constexpr char16_t front[] = {u'1', u'Z', u'z', u'A'};
        value.prepend(QChar(front[kind]));
    }
    Result = Variant(value);
}

// The length of value after every occurrence of oldText (letter case
// ignored, left to right, not overlapping) is replaced by newText.
qint64 replacedSize(const QString &value, const QString &oldText, const QString &newText)
{
    // An empty search text would match at every position and the loop below would never move on.
    if (oldText.isEmpty())
        return value.size();
    qint64 occurrences = 0;
    for (qsizetype at = value.indexOf(oldText, 0, Qt::CaseInsensitive); at >= 0;
         at = value.indexOf(oldText, at + oldText.size(), Qt::CaseInsensitive))
        ++occurrences;
    // For "aXbx" with "x" replaced by "123" there are two occurrences, so the size is 4 + 2 * (3 -
    // 1) = 8. A shorter new text makes the difference negative; the 64-bit count keeps large
    // products from overflowing.
    return value.size() + occurrences * (qint64(newText.size()) - oldText.size());
}

void TReplaceFunction::Calc(Variant &Result)
{
    const QString value = Params[0].toText(Settings());
    const QString oldText = Params[1].toText(Settings());
    const QString newText = Params[2].toText(Settings());
    // Each occurrence repeats the new text, so a short value can ask for a
    // huge result; a result no longer than the value costs nothing new.
    const qint64 size = replacedSize(value, oldText, newText);
    if (size > value.size())
        TextSizeLimit::check(size, FunctionStr);
    // replacedSize must find the same occurrences as this call, or the size that was checked is
    // not the size that gets built.
    Result = Variant(ReplaceAll(value, {oldText}, {newText}, true));
}

void TCsvColFunction::Calc(Variant &Result)
{
    const QString line = Params[0].toText(Settings());
    const int column = Params[1].toInt(Settings());
    const QString delimiter = Params[2].toText(Settings());
    // A delimiter that is empty or longer than one character does not split: the whole line is
    // then column 0.
    const QStringList fields = delimiter.size() == 1 ? line.split(delimiter.at(0)) : QStringList{line};
    // A column outside the line gives an empty text, not an error, so it looks the same as an
    // empty column.
    Result = Variant(column >= 0 && column < fields.size() ? fields.at(column) : QString());
}

// Works on the UTF-8 bytes, not the characters, so one character can give several escapes: U+00E9
// is C3 A9 and becomes "%C3%A9". A space becomes "%20", not "+".
void TUrlEncodeFunction::Calc(Variant &Result)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = Params[0].toText(Settings()).toUtf8();
    QString encoded;
    // The worst case, in which each byte becomes a percent sign and two digits.
    encoded.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and b >> 4 would give a
        // negative index into hex.
        const unsigned char b = static_cast<unsigned char>(byte);
        // The zero byte is excluded by hand, because strchr also finds the terminating zero of its
        // list and would let it through unescaped.
        const bool unreserved = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z')
                                || (b >= 'a' && b <= 'z') || (b != 0 && std::strchr("-_.!~*'()", b));
        if (unreserved) {
            encoded += QChar(b);
        } else {
            encoded += u'%';
            encoded += QChar(hex[b >> 4]);
            encoded += QChar(hex[b & 0x0F]);
        }
    }
    Result = Variant(encoded);
}

// Puts a backslash before each double quote, percent sign, single quote and backslash. Nothing is
// put around the text, and quoting twice escapes the added backslashes again.
void TQuoteFunction::Calc(Variant &Result)
{
    const QString value = Params[0].toText(Settings());
    QString quoted;
    quoted.reserve(value.size());
    for (const QChar c : value) {
        if (QStringView(u"\"%';\\").contains(c))
            quoted += u'\\';
        quoted += c;
    }
    Result = Variant(quoted);
}

// Changes a to z only, by the fixed distance of 32 between the cases in ASCII; an accented letter
// comes back unchanged.
QChar asciiUpper(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
}

QChar asciiLower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
}

void TCapitalizeFunction::Calc(Variant &Result)
{
    const QString value = Params[0].toText(Settings());
    QString capitalized;
    capitalized.reserve(value.size());
    // Looks at the original text for the character before, not at what was built, since an
    // upper-case form of several characters can shift the positions.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (i == 0)
            capitalized += asciiUpper(c);
        else if (value.at(i - 1) == u' ')
            capitalized += QString(c).toUpper();
        else
            capitalized += asciiLower(c);
    }
    Result = Variant(capitalized);
}

// Gives the form with braces, hyphens and upper-case digits, a new one at each call. If no
// identifier can be made, the result is an empty Variant, not a text of zeros.
void TGuidFunction::Calc(Variant &Result)
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        Result = Variant();
    else
        Result = Variant(id.toString(QUuid::WithBraces).toUpper());
}

} // namespace

// Goes back to the bytes first and then reads them as UTF-8. Byte sequences that are not valid
// UTF-8 turn into replacement characters and raise no error.
QString UTF8Decode(const QString &S)
{
    return QString::fromUtf8(legacyBytes(S));
}

// The classes above are local to this file, so a new function can be used only once it has its
// line here.
void RegisterStringFunctions(TqzExprEnvironment &Environment)
{
    Environment.RegisterFunction<TNewLineFunction>();
    Environment.RegisterFunction<TUTF8DecodeFunction>();
    Environment.RegisterFunction<TChrFunction>();
    Environment.RegisterFunction<TSqlEncodeFunction>();
    Environment.RegisterFunction<TUpperFunction>();
    Environment.RegisterFunction<TLowerFunction>();
    Environment.RegisterFunction<TPadFunction>();
    Environment.RegisterFunction<TCopyFunction>();
    Environment.RegisterFunction<TPosFunction>();
    Environment.RegisterFunction<TStringOfCharFunction>();
    Environment.RegisterFunction<TTrimFunction>();
    Environment.RegisterFunction<TLenFunction>();
    Environment.RegisterFunction<TIncStringFunction>();
    Environment.RegisterFunction<TReplaceFunction>();
    Environment.RegisterFunction<TCsvColFunction>();
    Environment.RegisterFunction<TUrlEncodeFunction>();
    Environment.RegisterFunction<TQuoteFunction>();
    Environment.RegisterFunction<TCapitalizeFunction>();
    Environment.RegisterFunction<TGuidFunction>();
}
