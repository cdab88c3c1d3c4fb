/*
 * Execute calculates the expressions of the parameter lines in order, hands the values to the
 * function and then calls it. The names in the lines play no part in the call; Validate compares
 * them with the function's own list, so that lines out of step with it are reported. The rename
 * methods and References work on the same lines when names change elsewhere in the script.
 */
#include "actions/TCallFunctionAction.h"

#include "actions/NameReplacement.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

QString TCallFunctionAction::LineName(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? line : line.left(equals);
}

QString TCallFunctionAction::LineExpression(const QString &line)
{
    // Later "=" signs belong to the expression: "p=a=b" has the name "p" and the expression "a=b".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1);
}

void TCallFunctionAction::Execute()
{
    TFunctionAction *function = FunctionAction();
    if (!function)
        throw Exception(ActionTexts::DefineFunction);
    TJuxtornScript *project = GetProject();
    QList<Variant> values;
    QStringList texts;
    for (const QString &line : std::as_const(Parameters)) {
        values.append(project->CalcExpression(LineExpression(line)));
        texts.append(values.last().toText());
    }
    // The function gets its values only after every expression has been calculated, so one that
    // throws leaves the function's parameters as they were.
    function->SetParamValues(values);
    LogExecuted(ActionTexts::CallFunction.arg(function->objectName(), texts.join(QStringLiteral(", "))));
    function->CallFunction();
}

void TCallFunctionAction::Validate()
{
    TJuxActionBase::Validate();
    TFunctionAction *function = FunctionAction();
    if (!function) {
        Errors.append(ActionTexts::DefineFunction);
        return;
    }
    const QStringList names = function->Parameters();
    // The loop below reads both lists by one index, so their sizes must be equal before it starts.
    if (names.size() != Parameters.size()) {
        Errors.append(ActionTexts::ParametersDoNotMatch);
        return;
    }
    // Letter case counts: a function body reads its parameters by their
    // exact names.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (LineName(Parameters.at(i)) != names.at(i))
            Errors.append(ActionTexts::ParametersDoNotMatch);
    }
}

void TCallFunctionAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    for (const QString &line : std::as_const(Parameters))
        GetProject()->CheckExpressionErrors(LineExpression(line));
}

void TCallFunctionAction::DebugInfo(QStringList &sl)
{
    for (const QString &line : std::as_const(Parameters)) {
        const QString expression = LineExpression(line);
        sl.append(expression + QStringLiteral(": ") + GetProject()->CalcExpression(expression).toText());
    }
}

void TCallFunctionAction::RenameAction(const QString &oldName, const QString &newName)
{
    // An empty old name would leave a bare "." as the text to replace.
    if (oldName.isEmpty())
        return;
    const QString dot = QStringLiteral(".");
    for (QString &line : Parameters)
        line = ReplaceName(line, oldName + dot, newName + dot);
}

void TCallFunctionAction::RenameParameter(const QString &oldName, const QString &newName)
{
    for (QString &line : Parameters) {
        // Letter case is ignored here, unlike in Validate, and the line takes the exact new
        // spelling: with "Count" renamed to "Total", "count=1" becomes "Total=1".
        if (LineName(line).compare(oldName, Qt::CaseInsensitive) == 0) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            line = newName + (equals < 0 ? QString() : line.mid(equals));
        }
    }
}

bool TCallFunctionAction::References(const QString &name)
{
    // The line break between the joined lines keeps a name from being found across the end of one
    // line and the start of the next.
    if (ContainsName(Parameters.join(QStringLiteral("\r\n")), name + QLatin1Char('.')))
        return true;
    TFunctionAction *function = FunctionAction();
    return function && function->objectName() == name;
}
