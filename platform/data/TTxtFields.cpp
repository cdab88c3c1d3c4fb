/*
 * Keeps the column definitions of a text table as collection items and finds them by name. Lookups
 * walk the list in column order, so the first of two equal names wins.
 */
#include "platform/data/TTxtFields.h"

#include "platform/data/DataTexts.h"
#include "platform/data/ETxtException.h"

TTxtFields::TTxtFields(QObject *owner)
    : TCollection([] { return new TTxtFieldItem; }, owner)
{
}

TTxtField &TTxtFields::Add()
{
    // The cast holds because the factory given to the constructor makes TTxtFieldItem objects.
    return static_cast<TTxtFieldItem *>(add())->Field;
}

TTxtField &TTxtFields::Add(const QString &FieldName, TTxtDataType DataType, quint16 Size)
{
    TTxtField &field = Add();
    field = TTxtField(FieldName, DataType, Size);
    return field;
}

const TTxtField *TTxtFields::FindField(const QString &Name) const
{
    for (const TTxtField &field : *this) {
        if (field.FieldName().compare(Name, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

const TTxtField &TTxtFields::FieldByName(const QString &Name) const
{
    const TTxtField *field = FindField(Name);
    if (!field)
        throw ETxtException(DataTexts::TxtFieldNotFound.arg(Name));
    return *field;
}

void TTxtFields::Assign(const TTxtFields &Source)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&Source == this)
        return;
    Clear();
    for (const TTxtField &field : Source)
        Add().Assign(field);
}
