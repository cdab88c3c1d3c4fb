#include "platform/data/SqlValue.h"

#include "core/support/Exception.h"

#include <QDateTime>

QVariant SqlBindValue(const Variant &value, TSqlDialect dialect)
{
    if (value.isNull() || value.isEmpty())
        return QVariant();
    if (value.isDateTime() && dialect == sdSQLite)
        return value.toQVariant().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The SQL drivers bind a null QString as NULL; a text without
    // characters is a value.
    if (value.isText() && value.toText().isEmpty())
        return QVariant(QStringLiteral(""));
    return value.toQVariant();
}

Variant SqlResultValue(const QVariant &value)
{
    if (value.isNull()) // also an invalid one
        return Variant::null();
    // The types drivers answer most, read in place.
    switch (value.typeId()) {
    case QMetaType::Int:
        return Variant(*static_cast<const int *>(value.constData()));
    case QMetaType::LongLong:
        return Variant(static_cast<long long>(*static_cast<const qlonglong *>(value.constData())));
    case QMetaType::Double:
        return Variant(*static_cast<const double *>(value.constData()));
    case QMetaType::QString:
        return Variant(*static_cast<const QString *>(value.constData()));
    default:
        break;
    }
    try {
        return Variant::fromQVariant(value);
    } catch (const EConvertError &) {
        return Variant(value.toString());
    }
}

TFieldType FieldTypeForMetaType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
        return ftSmallint;
    case QMetaType::UShort:
    case QMetaType::UChar:
        return ftWord;
    case QMetaType::Int:
        return ftInteger;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Float:
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::QString:
        return ftWideString;
    default:
        return ftUnknown;
    }
}
