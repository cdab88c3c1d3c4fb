/*
 * Tests an expanded input text against an expanded pattern and runs the child actions on a match.
 * Execute stores the outcome in m_condition before the children start, so Condition already
 * answers for this run while they execute.
 */
#include "actions/TRegExAction.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <QRegularExpression>

bool TRegExAction::Matches(const QString &pattern, const QString &input)
{
    const QRegularExpression expression(pattern);
    if (!expression.isValid())
        throw Exception(expression.errorString());
    QRegularExpressionMatchIterator matches = expression.globalMatch(input);
    // An empty hit does not end the search: "a*" on "baa" first matches nothing at position 0,
    // then "aa" at position 1, so the result is true.
    while (matches.hasNext()) {
        if (matches.next().capturedLength(0) > 0)
            return true;
    }
    return false;
}

void TRegExAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString pattern = project->GetVarText(Pattern, nfaException);
    const QString input = project->GetVarText(Input, nfaException);
    m_condition = Matches(pattern, input);
    if (m_condition) {
        LogExecuted(ActionTexts::True);
        TJuxContainerBase::Execute();
    } else {
        LogExecuted(ActionTexts::False);
    }
}

void TRegExAction::Validate()
{
    TJuxContainerBase::Validate();
    if (Pattern.isEmpty())
        Errors.append(ActionTexts::DefinePattern);
    if (Input.isEmpty())
        Errors.append(ActionTexts::DefineInput);
}

const NameRules &TRegExAction::GetNameRules() const
{
    static const NameRules rules{
        {"Pattern", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot},
    };
    return rules;
}
