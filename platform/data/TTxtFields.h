#pragma once

#include "platform/data/TTxtField.h"
#include "platform/streaming/Collection.h"

// One stored item of a field list: the field itself, published with its
// name, type and (effective) size.
class TTxtFieldItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(TTxtField::TTxtDataType DataType READ DataType WRITE SetDataType)
    Q_PROPERTY(quint16 Size READ Size WRITE SetSize)

public:
    using TCollectionItem::TCollectionItem;

    TTxtField Field;

    QString FieldName() const { return Field.FieldName(); }
    void SetFieldName(const QString &Value) { Field.SetFieldName(Value); }
    TTxtField::TTxtDataType DataType() const { return Field.DataType(); }
    void SetDataType(TTxtField::TTxtDataType Value) { Field.SetDataType(Value); }
    quint16 Size() const { return Field.Size(); }
    void SetSize(quint16 Value) { Field.SetSize(Value); }
};

// The field definitions of a text table, in column order; stored with a
// script as a collection of its fields.
class TTxtFields : public TCollection
{
    Q_OBJECT

public:
    explicit TTxtFields(QObject *owner = nullptr);

    TTxtField &Add();
    TTxtField &Add(const QString &FieldName, TTxtDataType DataType, quint16 Size = 0);
    void Clear() { clear(); }
    int Count() const { return count(); }
    TTxtField &GetItem(int Index) const { return static_cast<TTxtFieldItem *>(item(Index))->Field; }
    void SetItem(int Index, const TTxtField &Value) { GetItem(Index).Assign(Value); }
    // The first field of that name, letter case ignored; nullptr when none.
    const TTxtField *FindField(const QString &Name) const;
    // The same, raising ETxtException when there is none.
    const TTxtField &FieldByName(const QString &Name) const;
    // Replaces every field by a copy of Source's.
    void Assign(const TTxtFields &Source);

    class Iterator
    {
    public:
        explicit Iterator(QList<TCollectionItem *>::const_iterator At)
            : m_at(At)
        {}
        TTxtField &operator*() const { return static_cast<TTxtFieldItem *>(*m_at)->Field; }
        Iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator!=(const Iterator &Other) const { return m_at != Other.m_at; }

    private:
        QList<TCollectionItem *>::const_iterator m_at;
    };
    Iterator begin() const { return Iterator(items().cbegin()); }
    Iterator end() const { return Iterator(items().cend()); }
};
