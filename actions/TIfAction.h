#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/IElsePredecessor.h"
#include "actions/PreparedExpression.h"
#include "actions/TJuxActionBase.h"

#include <atomic>

// Runs its children when its expression is true.
class TIfAction : public TJuxContainerBase, public IElsePredecessor
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpIf; }
    static int GetImageIndex() { return 7; }

    QString Expression;

    void Execute() override;
    void UnPrepare() override;
    bool Condition() const override { return m_condition; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    void DebugInfo(QStringList &sl) override;
    const NameRules &GetNameRules() const override;

private:
    PreparedExpression m_expr;
    std::atomic<bool> m_condition{false};
};
