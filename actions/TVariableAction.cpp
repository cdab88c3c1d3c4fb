/*
 * Keeps two values under one mutex: the stored start value and the run-time value. PrepareForRun
 * copies the first into the second, and from then on SetValue changes only the run-time one, so
 * the stored setting survives a run.
 */
#include "actions/TVariableAction.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/DesignMode.h"

Variant TVariableAction::Value() const
{
    QMutexLocker lock(&m_mutex);
    return m_value;
}

void TVariableAction::SetValueSetting(const Variant &value)
{
    QMutexLocker lock(&m_mutex);
    m_value = value;
}

Variant TVariableAction::RuntimeValue() const
{
    QMutexLocker lock(&m_mutex);
    return FRuntimeValue;
}

void TVariableAction::PrepareForRun()
{
    TJuxActionBase::PrepareForRun();
    QMutexLocker lock(&m_mutex);
    FRuntimeValue = m_value;
}

void TVariableAction::Execute()
{
    // Only logs; it does not reset the variable, so a value set by an earlier action stays.
    LogExecuted(ActionTexts::ValueIsNow.arg(RuntimeValue().toText()));
}

void TVariableAction::SetValue(const Variant &Value)
{
    QMutexLocker lock(&m_mutex);
    FRuntimeValue = Value;
}

Variant TVariableAction::GetValue(const QString &s, bool canReturnNull)
{
    // The name is matched in any letter case; other names go to the base class.
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) != 0)
        return TJuxActionBase::GetValue(s, canReturnNull);
    // The designer at rest shows the stored start value.
    TJuxtornScript *project = GetProject();
    // With no project, outside design mode or during a run, the run-time value is returned
    // instead.
    if (IsDesignMode() && project && !project->Running())
        return Value();
    return RuntimeValue();
}

void TVariableAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
}
