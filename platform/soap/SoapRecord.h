#pragma once

#include "platform/soap/SoapType.h"
#include "platform/soap/SoapValue.h"

#include <QList>
#include <QString>

// A record value: one value and one presence flag per field of its type.
// Assigning a field sets its flag, and only fields whose flag is set (and
// the fields that are not optional) are written into a request. A field an
// answer leaves out keeps its flag unset and its empty value: empty text,
// zero, False, no object for dates, times, decimals and records, an empty
// array for arrays.
class SoapRecord
{
public:
    // The type must outlive the record; types held by a SoapRegistry live
    // as long as the registry.
    explicit SoapRecord(const SoapRecordType &type);

    const SoapRecordType &Type() const { return *m_type; }

    // By member name; raises for a name the type does not have.
    void Set(const QString &member, const SoapValue &value);
    const SoapValue &Value(const QString &member) const;
    bool IsSet(const QString &member) const;
    // Clears the flag and gives the field its empty value again.
    void Unset(const QString &member);

    // Shorthands for the common kinds.
    void SetText(const QString &member, const QString &value) { Set(member, SoapValue::FromText(value)); }
    void SetInt(const QString &member, qint32 value) { Set(member, SoapValue::FromInt(value)); }
    void SetDouble(const QString &member, double value) { Set(member, SoapValue::FromDouble(value)); }
    void SetBoolean(const QString &member, bool value) { Set(member, SoapValue::FromBoolean(value)); }
    void SetDate(const QString &member, const QDate &value) { Set(member, SoapValue::FromDate(value)); }
    void SetDateTime(const QString &member, const QDateTime &value) { Set(member, SoapValue::FromDateTime(value)); }
    QString Text(const QString &member) const { return Value(member).ToText(); }
    // The records of an array field.
    QList<SoapRecord> Records(const QString &member) const;

    // By field index, in element order.
    int FieldCount() const { return int(m_values.size()); }
    void SetAt(int index, const SoapValue &value);
    const SoapValue &ValueAt(int index) const { return m_values.at(index); }
    bool IsSetAt(int index) const { return m_set.at(index); }

private:
    int IndexOf(const QString &member) const;

    const SoapRecordType *m_type;
    QList<SoapValue> m_values;
    QList<bool> m_set;
};
