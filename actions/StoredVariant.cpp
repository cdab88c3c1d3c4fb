#include "actions/StoredVariant.h"

QVariant StoredVariant(const Variant &value)
{
    if (value.isDateTime())
        return QVariant(value.toDouble());
    return value.toQVariant();
}

Variant VariantFromStored(const QVariant &value)
{
    if (value.isValid() && value.metaType().id() == QMetaType::Nullptr)
        return Variant::null();
    return Variant::fromQVariant(value);
}
