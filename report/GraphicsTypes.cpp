/*
 * Converts colours and font character sets between their values and the form kept in layout text.
 * Writing prefers a name and falls back to a number; reading accepts both and returns nullopt for
 * what does not fit. The character-set names come from one table searched in both directions,
 * while colour names come from TColor. RegisterGraphicsTypes hands the write and read pairs to
 * PropertyValues, which is how the streaming layer reaches them.
 */
#include "report/GraphicsTypes.h"

#include "platform/streaming/PropertyValues.h"
#include "report/TColor.h"

#include <limits>
#include <mutex>

namespace {

struct NamedCharset
{
    quint8 value;
    const char16_t *name;
};

// Each value and each name appears once, so what name() returns leads fromName() back to the same
// value. Keep it so when adding entries.
const NamedCharset namedCharsets[] = {
    {0, u"ANSI_CHARSET"},        {1, u"DEFAULT_CHARSET"},     {2, u"SYMBOL_CHARSET"},
    {77, u"MAC_CHARSET"},        {128, u"SHIFTJIS_CHARSET"},  {129, u"HANGEUL_CHARSET"},
    {130, u"JOHAB_CHARSET"},     {134, u"GB2312_CHARSET"},    {136, u"CHINESEBIG5_CHARSET"},
    {161, u"GREEK_CHARSET"},     {162, u"TURKISH_CHARSET"},   {163, u"VIETNAMESE_CHARSET"},
    {177, u"HEBREW_CHARSET"},    {178, u"ARABIC_CHARSET"},    {186, u"BALTIC_CHARSET"},
    {204, u"RUSSIAN_CHARSET"},   {222, u"THAI_CHARSET"},      {238, u"EASTEUROPE_CHARSET"},
    {255, u"OEM_CHARSET"},
};

StreamValue writeColor(const QVariant &value)
{
    const TColor color = value.value<TColor>();
    if (const std::optional<QString> name = color.name())
        return StreamValue::fromIdentifier(*name);
    return StreamValue::fromInteger(color.Value);
}

// A colour is a name, or a 32-bit integer in decimal or hexadecimal
// ($BBGGRR; $FF000005 is a system colour).
std::optional<QVariant> readColor(const StreamValue &value)
{
    if (value.kind == StreamValue::Identifier) {
        if (const std::optional<TColor> color = TColor::fromName(value.text))
            return QVariant::fromValue(*color);
        return std::nullopt;
    }
    if (value.kind != StreamValue::Integer)
        return std::nullopt;
    qint64 integer = value.integer;
    // Integers in the upper half of the unsigned 32-bit range are moved to their negative signed
    // equals: $FF000005 is 4278190085 and becomes -16777211. Larger ones are left alone and
    // refused by the next check.
    if (integer > std::numeric_limits<qint32>::max() && integer <= qint64(std::numeric_limits<quint32>::max()))
        integer -= qint64(1) << 32;
    if (integer < std::numeric_limits<qint32>::min() || integer > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return QVariant::fromValue(TColor(qint32(integer)));
}

StreamValue writeCharset(const QVariant &value)
{
    const TFontCharset charset = value.value<TFontCharset>();
    if (const std::optional<QString> name = charset.name())
        return StreamValue::fromIdentifier(*name);
    // A value without a table entry, such as 200, is written as a number and so is not lost.
    return StreamValue::fromInteger(charset.Value);
}

std::optional<QVariant> readCharset(const StreamValue &value)
{
    if (value.kind == StreamValue::Identifier) {
        if (const std::optional<TFontCharset> charset = TFontCharset::fromName(value.text))
            return QVariant::fromValue(*charset);
        return std::nullopt;
    }
    // The range is checked before the cast to a byte, which would otherwise turn 256 into 0.
    if (value.kind != StreamValue::Integer || value.integer < 0 || value.integer > 255)
        return std::nullopt;
    return QVariant::fromValue(TFontCharset(quint8(value.integer)));
}

} // namespace

std::optional<QString> TFontCharset::name() const
{
    for (const NamedCharset &named : namedCharsets) {
        if (named.value == Value)
            return QString::fromUtf16(named.name);
    }
    return std::nullopt;
}

std::optional<TFontCharset> TFontCharset::fromName(QStringView name)
{
    for (const NamedCharset &named : namedCharsets) {
        // Names match whatever their case, though name() returns the table's spelling.
        if (name.compare(QStringView(named.name), Qt::CaseInsensitive) == 0)
            return TFontCharset(named.value);
    }
    return std::nullopt;
}

void RegisterGraphicsTypes()
{
    static std::once_flag once;
    // A second thread calling at the same time waits until both types are registered.
    std::call_once(once, [] {
        PropertyValues::registerType(QMetaType::fromType<TColor>(), {writeColor, readColor});
        PropertyValues::registerType(QMetaType::fromType<TFontCharset>(), {writeCharset, readCharset});
    });
}
