#pragma once

#include "connections/TXmlField.h"
#include "platform/data/TFieldDefs.h"
#include "platform/streaming/Collection.h"

// The columns of an XML table, in column order.
class TXmlFields : public TCollection
{
    Q_OBJECT

public:
    explicit TXmlFields(QObject *owner = nullptr);

    TXmlField *Add();
    TXmlField *Add(const QString &FieldName, TXmlDataType DataType, quint16 Size = 0);
    TXmlField *GetItem(int Index) const;
    // The first field of that name, letter case ignored; null when none.
    TXmlField *FindField(const QString &AFieldName) const;
    // The column index of FindField's field; -1 when none.
    int IndexOf(const QString &AFieldName) const;
    // The columns of the in-memory table: a text column has its size when
    // it is above 0.
    TFieldDefs ToFieldDefs() const;
    // Replaces every field by a copy of Source's.
    void Assign(const TXmlFields &Source);
};
