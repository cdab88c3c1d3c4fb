/*
 * Holds a callable body of actions with parameters and a result. A call sets the values and then
 * runs CallFunction, while actions in the body read them through GetValue and may set the result
 * or ask for an early exit. One mutex guards the names, values and result; the exit flag is
 * atomic.
 */
#include "actions/TFunctionAction.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/DesignMode.h"

QStringList TFunctionAction::Parameters() const
{
    QMutexLocker lock(&m_mutex);
    return m_parameters;
}

void TFunctionAction::SetParameters(const QStringList &Value)
{
    QMutexLocker lock(&m_mutex);
    m_parameters = Value;
}

void TFunctionAction::Execute()
{
}

void TFunctionAction::CallFunction()
{
    // Cleared first, or an exit asked for in an earlier call would stop this one before its first
    // action.
    FExitFunction = false;
    TJuxtornScript *project = GetProject();
    const int count = ActionsCount();
    // The flag is looked at before each child: if the first of three sets it, the other two do not
    // run.
    for (int i = 0; i < count && !FExitFunction; ++i)
        project->RunHonouringExit(GetAction(i));
    // Each child is told, including those an early exit skipped.
    for (TJuxScriptAction *child : Actions())
        child->ParentFinished();
}

void TFunctionAction::SetParamValues(const QList<Variant> &values)
{
    QMutexLocker lock(&m_mutex);
    FParamValues = values;
}

void TFunctionAction::SetValue(const Variant &Value)
{
    QMutexLocker lock(&m_mutex);
    FResult = Value;
}

Variant TFunctionAction::GetValue(const QString &s, bool canReturnNull)
{
    TJuxtornScript *project = GetProject();
    // While designing with no script running there are no passed values, so an empty text stands
    // in.
    if (IsDesignMode() && project && !project->Running())
        return Variant(QString());
    {
        QMutexLocker lock(&m_mutex);
        // Tested before the parameters and in any letter case, so a parameter named "Result"
        // cannot be reached. Parameter names must match exactly.
        if (s.compare(QLatin1String("Result"), Qt::CaseInsensitive) == 0)
            return FResult;
        // Values pair with names by position: with parameters A and B and one passed value, B has
        // index 1, which is not below size 1, and gets an empty Variant.
        const qsizetype index = m_parameters.indexOf(s);
        // A parameter the call passed no value for has none.
        if (index >= 0)
            return index < FParamValues.size() ? FParamValues.at(index) : Variant();
    }
    // The inner block has released the mutex by now, so the base runs without it.
    return TJuxContainerBase::GetValue(s, canReturnNull);
}

void TFunctionAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Result"));
    for (const QString &parameter : Parameters())
        sl.append(objectName() + QLatin1Char('.') + parameter);
}
