#pragma once

#include "platform/data/TFieldDefs.h"
#include "platform/streaming/Collection.h"

// Column definitions as scripts store them: the platform's field definition
// collection, one item per column with its name, its field type written by
// name ("ftString") and its size when it is not 0.
class TFieldDefItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(TFieldType DataType MEMBER DataType)
    Q_PROPERTY(int Size MEMBER Size)

public:
    using TCollectionItem::TCollectionItem;

    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
};

class TFieldDefCollection : public TCollection
{
    Q_OBJECT

public:
    explicit TFieldDefCollection(QObject *owner = nullptr);

    TFieldDefItem *Add(const QString &Name, TFieldType DataType, int Size = 0);
    TFieldDefItem *GetItem(int Index) const;

    // The definitions as a dataset takes them (none required).
    TFieldDefs ToFieldDefs() const;
    // Replaces every item by copies of Source's.
    void Assign(const TFieldDefCollection &Source);
};
