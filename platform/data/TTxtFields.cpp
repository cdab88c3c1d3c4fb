#include "platform/data/TTxtFields.h"

#include "platform/data/DataTexts.h"
#include "platform/data/ETxtException.h"

TTxtField &TTxtFields::Add()
{
    m_items.append(TTxtField());
    return m_items.last();
}

TTxtField &TTxtFields::Add(const QString &FieldName, TTxtDataType DataType, quint16 Size)
{
    m_items.append(TTxtField(FieldName, DataType, Size));
    return m_items.last();
}

const TTxtField *TTxtFields::FindField(const QString &Name) const
{
    for (const TTxtField &field : m_items) {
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
