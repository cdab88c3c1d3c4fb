/*
 * Keeps column definitions as collection items that are stored with a script and can be turned
 * into a dataset's TFieldDefs. The constructor registers a pair of converters for TFieldType, so a
 * type is written as an identifier and found again by comparing names.
 */
#include "connections/TFieldDefCollection.h"

#include "platform/streaming/PropertyValues.h"

#include <mutex>

namespace {

StreamValue writeFieldType(const QVariant &value)
{
    return StreamValue::fromIdentifier(FieldTypeName(value.value<TFieldType>()));
}

std::optional<QVariant> readFieldType(const StreamValue &value)
{
    if (value.kind != StreamValue::Identifier)
        return std::nullopt;
    // Names each value from ftUnknown to ftWideMemo until one matches, so a type outside this
    // range would not be read back.
    for (int type = ftUnknown; type <= ftWideMemo; ++type) {
        if (value.isIdentifier(FieldTypeName(TFieldType(type))))
            return QVariant::fromValue(TFieldType(type));
    }
    return std::nullopt;
}

// The text form writes field types by name; made known once, before the
// first collection can be written or read.
void registerFieldTypeValues()
{
    static std::once_flag once;
    std::call_once(once, [] {
        PropertyValues::registerType(QMetaType::fromType<TFieldType>(), {writeFieldType, readFieldType});
    });
}

} // namespace

TFieldDefCollection::TFieldDefCollection(QObject *owner)
    : TCollection([] { return new TFieldDefItem; }, owner)
{
    registerFieldTypeValues();
}

TFieldDefItem *TFieldDefCollection::Add(const QString &Name, TFieldType DataType, int Size)
{
    // The cast holds because the factory given to TCollection makes TFieldDefItem objects.
    auto *item = static_cast<TFieldDefItem *>(add());
    item->Name = Name;
    item->DataType = DataType;
    item->Size = Size;
    return item;
}

TFieldDefItem *TFieldDefCollection::GetItem(int Index) const
{
    return static_cast<TFieldDefItem *>(item(Index));
}

TFieldDefs TFieldDefCollection::ToFieldDefs() const
{
    TFieldDefs defs;
    for (int i = 0; i < count(); ++i) {
        const TFieldDefItem *def = GetItem(i);
        defs.Add(def->Name, def->DataType, def->Size);
    }
    return defs;
}

void TFieldDefCollection::Assign(const TFieldDefCollection &Source)
{
    // Without this test clear() would empty the source before it is copied.
    if (&Source == this)
        return;
    clear();
    for (int i = 0; i < Source.count(); ++i) {
        const TFieldDefItem *def = Source.GetItem(i);
        Add(def->Name, def->DataType, def->Size);
    }
}
