/*
 * A field holds no value of its own: reads and writes go to the dataset by column index, so the
 * result follows the cursor and the dataset must outlive the field. The typed readers ask IsNull
 * first and then fetch the value again to convert it.
 */
#include "platform/data/TField.h"

#include "platform/data/TDataSet.h"

TField::TField(TDataSet *DataSet, int Index, const QString &FieldName, TFieldType DataType,
               int Size)
    : m_dataSet(DataSet)
    , m_index(Index)
    , m_fieldName(FieldName)
    , m_dataType(DataType)
    , m_size(Size)
{
}

Variant TField::Value() const
{
    return m_dataSet->GetFieldValue(m_index);
}

void TField::SetValue(const Variant &value)
{
    m_dataSet->SetFieldValue(m_index, value);
}

bool TField::IsNull() const
{
    const Variant value = Value();
    // Empty counts as Null, matching ValueForFieldType.
    return value.isNull() || value.isEmpty();
}

// A Null field reads as 0, False or the empty text, as callers of the
// typed accessors expect.
qint64 TField::AsLargeInt() const
{
    return IsNull() ? 0 : Value().toInt64();
}

int TField::AsInteger() const
{
    return IsNull() ? 0 : Value().toInt();
}

double TField::AsFloat() const
{
    return IsNull() ? 0 : Value().toDouble();
}

bool TField::AsBoolean() const
{
    return IsNull() ? false : Value().toBool();
}

double TField::AsDateTime() const
{
    return IsNull() ? 0 : Value().toDateTime();
}
