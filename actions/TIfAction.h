/*
 * Declares a conditional container that remembers its last outcome. Execute sets the flag before
 * any child runs, and Condition hands it out afterwards through the else-predecessor interface,
 * without evaluating the expression again.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/IElsePredecessor.h"
#include "actions/WithExpression.h"

#include <atomic>

// Runs its children when its expression is true.
class TIfAction : public WithExpression<TJuxContainerBase>, public IElsePredecessor
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)

public:
    using WithExpression<TJuxContainerBase>::WithExpression;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpIf; }
    static int GetImageIndex() { return 7; }

    void Execute() override;
    bool Condition() const override { return m_condition; }
    void DebugInfo(QStringList &sl) override;

private:
    // Atomic, so Condition can be read from another thread without a lock; false until the first
    // run.
    std::atomic<bool> m_condition{false};
};
