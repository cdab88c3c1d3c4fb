#pragma once

#include "platform/data/TTxtField.h"

#include <QList>

// The field definitions of a text table, in column order.
class TTxtFields
{
public:
    TTxtField &Add();
    TTxtField &Add(const QString &FieldName, TTxtDataType DataType, quint16 Size = 0);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    const TTxtField &GetItem(int Index) const { return m_items.at(Index); }
    TTxtField &GetItem(int Index) { return m_items[Index]; }
    void SetItem(int Index, const TTxtField &Value) { m_items[Index].Assign(Value); }
    // The first field of that name, letter case ignored; nullptr when none.
    const TTxtField *FindField(const QString &Name) const;
    // The same, raising ETxtException when there is none.
    const TTxtField &FieldByName(const QString &Name) const;

    QList<TTxtField>::iterator begin() { return m_items.begin(); }
    QList<TTxtField>::iterator end() { return m_items.end(); }
    QList<TTxtField>::const_iterator begin() const { return m_items.begin(); }
    QList<TTxtField>::const_iterator end() const { return m_items.end(); }

private:
    QList<TTxtField> m_items;
};
