/*
 * Keeps one value under a mutex and offers it by copy, both directly and by the name "Value";
 * other names go to the base class.
 */
#include "actions/TValueActionBase.h"

void TValueActionBase::SetValue(const Variant &Value)
{
    QMutexLocker lock(&m_mutex);
    m_value = Value;
}

Variant TValueActionBase::Value() const
{
    QMutexLocker lock(&m_mutex);
    return m_value;
}

Variant TValueActionBase::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
        return Value();
    return TJuxActionBase::GetValue(s, canReturnNull);
}

void TValueActionBase::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
}
