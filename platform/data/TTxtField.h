#pragma once

#include "platform/data/TFieldType.h"

#include <QObject>
#include <QString>

// One column of a text table: its name, type and width in characters.
class TTxtField
{
    Q_GADGET
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(TTxtDataType DataType READ DataType WRITE SetDataType)
    Q_PROPERTY(quint16 Size READ Size WRITE SetSize)

public:
    enum TTxtDataType {
        tdtString,
        tdtInteger,
        tdtFloat,
        tdtDate,
        tdtBool,
        tdtTime,
        tdtCurrency,
        tdtDateTime,
        tdtWideString,
    };
    Q_ENUM(TTxtDataType)

    TTxtField() = default;
    TTxtField(const QString &FieldName, TTxtDataType DataType, quint16 Size = 0)
        : m_fieldName(FieldName)
        , m_dataType(DataType)
        , m_size(Size)
    {}

    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &Value) { m_fieldName = Value; }
    TTxtDataType DataType() const { return m_dataType; }
    void SetDataType(TTxtDataType Value) { m_dataType = Value; }
    // The effective size: the stored size, raised to the least width the
    // type needs. A string field of size 0 in a delimited table has no
    // limit.
    quint16 Size() const;
    void SetSize(quint16 Value) { m_size = Value; }
    // The column where the field starts in a fixed-width line; set at open.
    int Offset() const { return m_offset; }
    void SetOffset(int Value) { m_offset = Value; }
    QString DisplayName() const;

    bool IsString() const { return m_dataType == tdtString || m_dataType == tdtWideString; }
    bool IsNumber() const
    {
        return m_dataType == tdtInteger || m_dataType == tdtFloat || m_dataType == tdtCurrency;
    }
    TFieldType FieldType() const;
    static quint16 MinimumWidth(TTxtDataType DataType);

    // Copies the name, the type and the effective size.
    void Assign(const TTxtField &Source);

private:
    QString m_fieldName;
    TTxtDataType m_dataType = tdtString;
    quint16 m_size = 0;
    int m_offset = 0;
};

using TTxtDataType = TTxtField::TTxtDataType;
using enum TTxtField::TTxtDataType;
