#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/PreparedExpression.h"
#include "actions/TJuxActionBase.h"
#include "core/script/IBreakLoopAction.h"

#include <atomic>

// Runs its children while its expression is true, no break asked for the
// loop and the script not left.
class TWhileLoopAction : public TJuxContainerBase, public IBreakLoopAction
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpWhileLoop; }
    static int GetImageIndex() { return 24; }

    QString Expression;

    void Execute() override;
    void UnPrepare() override;
    void BreakLoop() override { FBreakLoop = true; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    void RunPasses(int &counter);

    PreparedExpression m_expr;
    std::atomic<bool> FBreakLoop{false};
};
