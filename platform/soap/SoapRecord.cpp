/*
 * Stores a record's values and presence flags in two lists that run parallel to the fields of its
 * type. Access by name goes through IndexOf, which turns the name into a position or raises, so
 * the lists must keep the type's length and order.
 */
#include "platform/soap/SoapRecord.h"

#include "core/support/Exception.h"
#include "platform/soap/SoapTexts.h"

SoapRecord::SoapRecord(const SoapRecordType &type)
    : m_type(&type)
{
    m_values.reserve(type.Fields.size());
    for (const SoapField &field : type.Fields)
        m_values.append(SoapValue::Default(field.Type.Kind));
    m_set.fill(false, type.Fields.size());
}

int SoapRecord::IndexOf(const QString &member) const
{
    const int index = m_type->FieldIndex(member);
    if (index < 0)
        throw Exception(SoapTexts::UnknownField.arg(m_type->Name, member));
    return index;
}

void SoapRecord::Set(const QString &member, const SoapValue &value)
{
    SetAt(IndexOf(member), value);
}

// The index is not checked against the type here; it must lie between 0 and FieldCount() - 1.
void SoapRecord::SetAt(int index, const SoapValue &value)
{
    m_values[index] = value;
    m_set[index] = true;
}

const SoapValue &SoapRecord::Value(const QString &member) const
{
    return m_values.at(IndexOf(member));
}

bool SoapRecord::IsSet(const QString &member) const
{
    return m_set.at(IndexOf(member));
}

void SoapRecord::Unset(const QString &member)
{
    const int index = IndexOf(member);
    // The default has to follow the field's kind, as in the constructor.
    m_values[index] = SoapValue::Default(m_type->Fields.at(index).Type.Kind);
    m_set[index] = false;
}

QList<SoapRecord> SoapRecord::Records(const QString &member) const
{
    QList<SoapRecord> records;
    // Items of another kind are skipped, so the result can be shorter than the array and positions
    // may differ.
    for (const SoapValue &item : Value(member).Items())
        if (item.Kind() == SoapKind::Record)
            records.append(item.Record());
    return records;
}
