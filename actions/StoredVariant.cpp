/*
 * Converts StoredVariant properties to stream values and back. writeStored chooses the form by the
 * variant's type, readStored by the stream value's kind, and RegisterStoredVariant hands both to
 * PropertyValues. The two directions must be changed together: the identifiers and the float
 * suffixes written by one are what the other recognizes.
 */
#include "actions/StoredVariant.h"

#include "core/support/Exception.h"
#include "platform/streaming/PropertyValues.h"

#include <cmath>
#include <limits>

namespace {

const QChar DateTimeMark = u'd';
const QChar CurrencyMark = u'c';

StreamValue markedFloat(double value, QChar mark)
{
    // Infinity and NaN are refused when writing, so no such value reaches the stream.
    if (!std::isfinite(value))
        throw Exception(QStringLiteral("The value %1 cannot be stored").arg(value));
    StreamValue stored = StreamValue::fromFloat(value);
    stored.floatSuffix = mark;
    return stored;
}

StreamValue writeStored(const QVariant &property)
{
    const Variant value = property.value<StoredVariant>().Value;
    switch (value.type()) {
    case Variant::Type::Empty:
        return StreamValue::fromIdentifier(QStringLiteral("nil"));
    case Variant::Type::Null:
        return StreamValue::fromIdentifier(QStringLiteral("Null"));
    case Variant::Type::Boolean:
        return StreamValue::fromIdentifier(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    case Variant::Type::Text:
        return StreamValue::fromString(value.toText());
    case Variant::Type::DateTime:
        return markedFloat(value.toDouble(), DateTimeMark);
    case Variant::Type::Currency:
        return markedFloat(value.toCurrency().toDouble(), CurrencyMark);
    case Variant::Type::Single:
    case Variant::Type::Double:
        // The null QChar means no mark. Single and Double are written alike, so reading cannot
        // tell them apart.
        return markedFloat(value.toDouble(), QChar());
    // Every type without a case of its own is written as a 64-bit integer.
    default:
        return StreamValue::fromInteger(value.toInt64());
    }
}

Variant integerOf(qint64 integer)
{
    // The value decides the width, not the type it was written from: 2147483647 becomes an int,
    // 2147483648 a long long.
    if (integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max())
        return Variant(int(integer));
    return Variant(static_cast<long long>(integer));
}

Variant floatOf(const StreamValue &stored)
{
    if (stored.floatSuffix == DateTimeMark)
        return Variant::fromDateTime(stored.real);
    if (stored.floatSuffix == CurrencyMark)
        return Variant(Currency::fromDouble(stored.real));
    return Variant(stored.real);
}

std::optional<QVariant> readStored(const StreamValue &stored)
{
    Variant value;
    switch (stored.kind) {
    case StreamValue::Integer:
        value = integerOf(stored.integer);
        break;
    case StreamValue::Float:
        value = floatOf(stored);
        break;
    case StreamValue::String:
        value = Variant(stored.text);
        break;
    case StreamValue::Identifier:
        if (stored.isIdentifier(u"True") || stored.isIdentifier(u"False"))
            value = Variant(stored.isIdentifier(u"True"));
        else if (stored.isIdentifier(u"Null"))
            value = Variant::null();
        else if (!stored.isIdentifier(u"nil"))
            return std::nullopt;
        // For "nil" no branch assigns, so value stays as default-constructed; an unknown
        // identifier has already answered nullopt.
        break;
    default:
        return std::nullopt;
    }
    return QVariant::fromValue(StoredVariant{value});
}

} // namespace

void RegisterStoredVariant()
{
    PropertyValues::registerType(QMetaType::fromType<StoredVariant>(), {writeStored, readStored});
}
