/*
 * Expands two texts, compares them and runs the children only when the comparison holds. The
 * result stays in m_condition, where a following Else reads it.
 */
#include "actions/TCompareAction.h"

#include "core/script/TJuxtornScript.h"

bool TCompareAction::Compare(const QString &value1, const QString &value2, TCompareOperation operation)
{
    // Only the sign of order matters. For 10 and 9 it is negative, because the character 1 comes
    // before 9, so coLess holds.
    const int order = QString::compare(value1, value2, Qt::CaseSensitive);
    switch (operation) {
    case coEqual:
        return order == 0;
    case coNotEqual:
        return order != 0;
    case coGreater:
        return order > 0;
    case coGreaterOrEqual:
        return order >= 0;
    case coLess:
        return order < 0;
    case coLessOrEqual:
        return order <= 0;
    }
    // Reached only when operation holds a number outside the enum; the comparison then counts as
    // false.
    return false;
}

void TCompareAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString value1 = project->GetVarText(Value1, nfaException);
    const QString value2 = project->GetVarText(Value2, nfaException);
    // Stored before the children run, so the result does not depend on how their pass ends.
    m_condition = Compare(value1, value2, Operation);
    if (m_condition) {
        LogExecuted(ActionTexts::True);
        TJuxContainerBase::Execute();
    } else {
        LogExecuted(ActionTexts::False);
    }
}

const NameRules &TCompareAction::GetNameRules() const
{
    static const NameRules rules{
        {"Value1", NameRule::PlainDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Value2", NameRule::PlainDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
