#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/WithExpression.h"
#include "core/script/IBreakLoopAction.h"

#include <atomic>

// Runs its children while its expression is true, no break asked for the
// loop and the script not left.
class TWhileLoopAction : public WithExpression<TJuxContainerBase>, public IBreakLoopAction
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)

public:
    using WithExpression<TJuxContainerBase>::WithExpression;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpWhileLoop; }
    static int GetImageIndex() { return 24; }

    void Execute() override;
    void BreakLoop() override { FBreakLoop = true; }

private:
    void RunPasses(int &counter);

    std::atomic<bool> FBreakLoop{false};
};
