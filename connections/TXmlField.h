#pragma once

#include "platform/data/TFieldType.h"
#include "platform/streaming/Collection.h"

// One column of an XML table: its name, its type and, for text, its length.
class TXmlField : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(TXmlDataType DataType MEMBER DataType)
    Q_PROPERTY(quint16 Size MEMBER Size)

public:
    // In this order also the wizard's type list.
    enum TXmlDataType {
        xdtString,
        xdtInteger,
        xdtFloat,
        xdtCurrency,
        xdtBool,
        xdtDate,
        xdtTime,
        xdtDateTime,
        xdtMemo,
    };
    Q_ENUM(TXmlDataType)

    using TCollectionItem::TCollectionItem;

    QString FieldName;
    TXmlDataType DataType = xdtString;
    quint16 Size = 0;

    // The column type of the in-memory table.
    TFieldType FieldType() const;
    void Assign(const TXmlField &Source);
};

using TXmlDataType = TXmlField::TXmlDataType;
using enum TXmlField::TXmlDataType;
