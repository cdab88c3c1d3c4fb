#pragma once

#include "platform/data/TFieldType.h"

#include <QString>

class TDataSet;

// One column of an open dataset, reading and writing the value of the
// dataset's current record (its edit buffer while a record is edited).
class TField
{
public:
    TField(TDataSet *DataSet, int Index, const QString &FieldName, TFieldType DataType, int Size);

    TDataSet *DataSet() const { return m_dataSet; }
    int Index() const { return m_index; }
    const QString &FieldName() const { return m_fieldName; }
    TFieldType DataType() const { return m_dataType; }
    int Size() const { return m_size; }

    Variant Value() const;
    // Converts the value to the column's type (EConvertError when it cannot
    // be); the dataset must be editing or inserting.
    void SetValue(const Variant &value);
    void Clear() { SetValue(Variant::null()); }
    bool IsNull() const;

    QString AsString() const { return Value().toText(); }
    qint64 AsLargeInt() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    double AsDateTime() const;

private:
    TDataSet *m_dataSet;
    int m_index;
    QString m_fieldName;
    TFieldType m_dataType;
    int m_size;
};
