/*
 * Translates between dataset field types and SQLite declared types, and between dataset values and
 * their stored forms. Two constant tables hold the type names: creating a column reads only the
 * first, while reading a declared type back searches both. A value written to a column is
 * converted for its field type and then put in its stored form, and a value read from a column
 * takes the opposite path. Writing lets a failed conversion raise, whereas reading falls back to
 * the value as it was read. The functions keep no state between calls.
 */
#include "platform/data/LocalSqlTypes.h"

#include "core/support/Exception.h"
#include "platform/data/SqlValue.h"

#include <QByteArray>
#include <QRegularExpression>

namespace {

struct DeclaredType
{
    TFieldType type;
    const char *name;
    // True when the declaration carries the column's size in parentheses, both when it is written
    // and when it is read back.
    bool sized;
};

// The types the engine writes, in the order they are looked up by field
// type. SQLite gives a declared type its affinity by the letters it holds:
// the text types hold CHAR or TEXT (text stays text), FLOAT is a real, the
// others without INT are numeric (the stored date text is no number and
// stays text).
const DeclaredType writtenTypes[] = {
    {ftString, "VARCHAR", true},     {ftWideString, "NVARCHAR", true},
    {ftFixedChar, "CHAR", true},     {ftFixedWideChar, "NCHAR", true},
    {ftMemo, "TEXT", false},         {ftFmtMemo, "TEXT", false},
    {ftWideMemo, "NTEXT", false},    {ftSmallint, "SMALLINT", false},
    {ftWord, "WORD", false},         {ftInteger, "INTEGER", false},
    {ftLargeint, "BIGINT", false},   {ftAutoInc, "AUTOINC", false},
    {ftBoolean, "BOOLEAN", false},   {ftFloat, "FLOAT", false},
    {ftCurrency, "CURRENCY", false}, {ftBCD, "DECIMAL", false},
    {ftFMTBcd, "NUMERIC", false},    {ftDate, "DATE", false},
    {ftTime, "TIME", false},         {ftDateTime, "DATETIME", false},
    {ftTimeStamp, "TIMESTAMP", false}, {ftBlob, "BLOB", false},
    {ftGraphic, "GRAPHIC", false},   {ftBytes, "BYTES", false},
    {ftVarBytes, "VARBYTES", false}, {ftGuid, "GUID", false},
};

// Further names a statement may declare, read as these field types.
const DeclaredType otherNames[] = {
    {ftInteger, "INT", false},        {ftLargeint, "LARGEINT", false},
    {ftLargeint, "INT64", false},     {ftFloat, "REAL", false},
    {ftFloat, "DOUBLE", false},       {ftCurrency, "MONEY", false},
    {ftBoolean, "BOOL", false},       {ftBoolean, "BIT", false},
    {ftFixedChar, "CHARACTER", true}, {ftMemo, "CLOB", false},
    {ftString, "VARCHAR2", true},     {ftWideString, "NVARCHAR2", true},
};

// The first match wins and case is ignored. Because TEXT is listed for ftMemo before ftFmtMemo, a
// column created as ftFmtMemo reads back as ftMemo.
const DeclaredType *findByName(const QString &name)
{
    for (const DeclaredType &type : writtenTypes) {
        if (name.compare(QLatin1String(type.name), Qt::CaseInsensitive) == 0)
            return &type;
    }
    for (const DeclaredType &type : otherNames) {
        if (name.compare(QLatin1String(type.name), Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

bool isDateKind(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

bool isBinary(TFieldType type)
{
    return type == ftBlob || type == ftGraphic || type == ftBytes || type == ftVarBytes;
}

} // namespace

QString LocalSqlDeclaredType(const TFieldDef &Def)
{
    for (const DeclaredType &type : writtenTypes) {
        if (type.type != Def.DataType)
            continue;
        QString text = QString::fromLatin1(type.name);
        // Without a positive size the bare name is written: an ftString of size 50 gives
        // VARCHAR(50), one of size 0 gives VARCHAR.
        if (type.sized && Def.Size > 0)
            text += u'(' + QString::number(Def.Size) + u')';
        return text;
    }
    return QString();
}

TFieldDef LocalSqlFieldDef(const QString &Name, const QString &DeclaredType)
{
    // A name, and a size or a precision and scale in parentheses.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z_0-9]*)\s*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?\s*$)"));
    // Both early returns below hand this back, so the name is kept even when the type stays
    // ftUnknown.
    TFieldDef def{Name, ftUnknown, 0, false};
    const QRegularExpressionMatch match = pattern.match(DeclaredType);
    if (!match.hasMatch())
        return def;
    // Only a single word matches the pattern, so DOUBLE is found here but a two-word type such as
    // DOUBLE PRECISION has already returned as ftUnknown.
    const auto *type = findByName(match.captured(1));
    if (!type)
        return def;
    def.DataType = type->type;
    // With no size in the text the capture is empty and toInt gives 0. A scale is accepted but not
    // kept, and unsized types ignore the number too: DECIMAL(10,2) becomes ftBCD with Size 0.
    if (type->sized)
        def.Size = match.captured(2).toInt();
    return def;
}

QVariant LocalSqlBindValue(TFieldType Type, const Variant &Value)
{
    const Variant value = ValueForFieldType(Type, Value);
    // Tested after the conversion, so a value that the rules turn into null is bound as NULL too.
    if (value.isNull())
        return QVariant();
    if (isDateKind(Type))
        return SqliteDateTimeText(value.toDateTime());
    // This looks at the converted value rather than at the column type, so a Boolean is stored as
    // a number wherever it turns up.
    if (value.isBoolean())
        return QVariant(value.toBool() ? 1 : 0);
    // Binary data travels as text with one character per byte. A QByteArray makes the driver bind
    // a BLOB instead of text.
    if (isBinary(Type))
        return QVariant(value.toText().toLatin1());
    // Passing the SQLite dialect means that a date-time in a column of another type is still bound
    // as date text.
    return SqlBindValue(value, sdSQLite);
}

Variant LocalSqlResultValue(TFieldType Type, const QVariant &Value)
{
    const Variant read = SqlResultValue(Value);
    if (read.isNull() || Type == ftUnknown)
        return read;
    // Text that is no date is returned as it is and does not reach the general conversion below.
    if (isDateKind(Type) && read.isText()) {
        double dateTime = 0;
        if (ReadSqliteDateTimeText(read.toText(), &dateTime))
            return Variant::fromDateTime(dateTime);
        return read;
    }
    // A number found in a date column is taken directly as the date-time value.
    if (isDateKind(Type) && read.isNumber())
        return Variant::fromDateTime(read.toDouble());
    try {
        // Catching the conversion error here keeps one odd value from stopping the reading of a
        // whole result.
        return ValueForFieldType(Type, read);
    } catch (const EConvertError &) {
        return read;
    }
}
