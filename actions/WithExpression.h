#pragma once

#include "actions/NameRules.h"
#include "actions/PreparedExpression.h"
#include "actions/TJuxActionBase.h"
#include "actions/TValueActionBase.h"

// An action with an Expression setting on top of its action base: the
// expression must not be empty, is checked with the script before a run,
// follows renames of the actions and parameters it names, and is compiled
// once per run. moc cannot read a class template, so each derived class
// declares the stored property itself:
//     Q_PROPERTY(QString Expression MEMBER Expression)
template <class ActionBase>
class WithExpression : public ActionBase
{
public:
    using ActionBase::ActionBase;

    static constexpr NameRule ExpressionRule{"Expression", NameRule::ReplaceNameDot, NameRule::PlainName,
                                             NameRule::ContainsNameDot};

    QString Expression;

    void UnPrepare() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    // The expression's rule alone.
    const NameRules &GetNameRules() const override;

protected:
    // The expression's value; the first call of a run compiles it.
    Variant EvaluateExpression();

private:
    PreparedExpression m_expr;
};

// Made once, in WithExpression.cpp, for the bases that have an expression
// action.
extern template class WithExpression<TJuxContainerBase>;
extern template class WithExpression<TValueActionBase>;
