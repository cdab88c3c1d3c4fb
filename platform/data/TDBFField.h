#pragma once

#include "platform/data/TFieldType.h"

#include <QList>
#include <QObject>
#include <QString>

// The column types of a dBASE table, as the descriptors give them.
class TDBFFieldTypes
{
    Q_GADGET

public:
    enum TDBFDataType {
        dtString,
        dtInteger,
        dtFloat,
        dtDate,
        dtDateTime,
        dtTime,
        dtBoolean,
        dtMemo,
        dtWideString,
    };
    Q_ENUM(TDBFDataType)
};
using TDBFDataType = TDBFFieldTypes::TDBFDataType;
using enum TDBFFieldTypes::TDBFDataType;

// One column of a dBASE table: its name, type, width in bytes, decimal
// count and place in the record (after the deletion flag).
class TDBFField
{
    Q_GADGET
    Q_PROPERTY(bool AutoInc READ AutoInc WRITE SetAutoInc)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(TDBFFieldTypes::TDBFDataType DataType READ DataType WRITE SetDataType)
    Q_PROPERTY(quint16 Size READ Size WRITE SetSize)
    Q_PROPERTY(quint16 Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(quint16 Offset READ Offset WRITE SetOffset)

public:
    bool AutoInc() const { return m_autoInc; }
    void SetAutoInc(bool Value) { m_autoInc = Value; }
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &Value) { m_fieldName = Value; }
    TDBFDataType DataType() const { return m_dataType; }
    // Fixes the width of the fixed-width types (date 8, date and time 14,
    // time 6, logical 1, memo 10).
    void SetDataType(TDBFDataType Value);
    quint16 Size() const { return m_size; }
    void SetSize(quint16 Value) { m_size = Value; }
    quint16 Precision() const { return m_precision; }
    void SetPrecision(quint16 Value) { m_precision = Value; }
    quint16 Offset() const { return m_offset; }
    void SetOffset(quint16 Value) { m_offset = Value; }

private:
    bool m_autoInc = false;
    QString m_fieldName;
    TDBFDataType m_dataType = dtString;
    quint16 m_size = 0;
    quint16 m_precision = 0;
    quint16 m_offset = 0;
};

// The columns of a dBASE table in file order.
class TDBFFields
{
public:
    // A new last column; its Offset follows the previous column's.
    TDBFField &Add(const QString &FieldName, TDBFDataType DataType, quint16 Size, quint16 Precision);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    const TDBFField &Items(int Index) const { return m_items.at(Index); }
    TDBFField &Items(int Index) { return m_items[Index]; }
    // ASCII letter case ignored; raises EDBFException "Field <name> doesn't
    // exist" when there is none.
    const TDBFField &FieldByName(const QString &Name) const;

    QList<TDBFField>::const_iterator begin() const { return m_items.begin(); }
    QList<TDBFField>::const_iterator end() const { return m_items.end(); }

private:
    QList<TDBFField> m_items;
};
