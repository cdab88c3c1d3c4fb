/*
 * Cuts the input into parts and runs the children once per part, publishing the current part as
 * "Value" before each pass. All parts are computed before the first pass, so children that change
 * the source of the input do not affect the loop. BreakLoop sets an atomic flag that is read
 * between passes.
 */
#include "actions/TTokenizeAction.h"

#include "actions/ActionHelpers.h"
#include "core/script/TJuxtornScript.h"

QStringList TTokenizeAction::Tokenize(const QString &input, const QString &token)
{
    QString text = input;
    // Tokens become line ends, so one split handles both: "a;b" with token ";" turns into two
    // lines. An empty token is skipped because QString::replace would match it at every position.
    if (!token.isEmpty())
        text.replace(token, QStringLiteral("\r\n"), Qt::CaseSensitive);
    return splitTextLines(text);
}

void TTokenizeAction::Execute()
{
    // Clears a break left from an earlier execution, which would otherwise stop the loop before
    // its first pass.
    FBreakLoop = false;
    TJuxtornScript *project = GetProject();
    const QString token = project->GetVarText(Token, nfaException);
    const QString input = project->GetVarText(Input, nfaException);
    const QStringList parts = Tokenize(input, token);
    // Neither cancel nor exit ends the loop: after an exit the passes go on
    // with their children skipped by the container.
    for (qsizetype i = 0; i < parts.size() && !FBreakLoop; ++i) {
        {
            // Locked only for the assignment: children read "Value" through GetValue, which takes
            // the same non-recursive mutex and would deadlock if it were held during the pass.
            QMutexLocker lock(&m_valueMutex);
            m_value = parts.at(i);
        }
        LogExecuted(ActionTexts::TokenizeExecuted.arg(i + 1));
        TJuxContainerBase::Execute();
    }
}

Variant TTokenizeAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) {
        QMutexLocker lock(&m_valueMutex);
        return Variant(m_value);
    }
    return TJuxContainerBase::GetValue(s, canReturnNull);
}

void TTokenizeAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
}

void TTokenizeAction::Validate()
{
    TJuxContainerBase::Validate();
    if (Input.isEmpty())
        Errors.append(ActionTexts::DefineInputString);
    if (Token.isEmpty())
        Errors.append(ActionTexts::DefineToken);
}

void TTokenizeAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Input);
}

const NameRules &TTokenizeAction::GetNameRules() const
{
    static const NameRules rules{
        {"Input", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot},
        {"Token", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot},
    };
    return rules;
}
