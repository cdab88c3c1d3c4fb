#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/WithExpression.h"

#include <QMutex>

#include <atomic>

// Computes its expression and runs its children: the first case whose value
// equals the switch value runs, and an Else child runs when none did.
class TSwitchAction : public WithExpression<TJuxContainerBase>
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)

public:
    using WithExpression<TJuxContainerBase>::WithExpression;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpSwitch; }
    static int GetImageIndex() { return 0; }

    void Execute() override;

    Variant SwitchValue() const;
    bool CaseExecuted() const { return FCaseExecuted; }
    void SetCaseExecuted() { FCaseExecuted = true; }

private:
    mutable QMutex m_valueMutex;
    Variant m_switchValue;
    std::atomic<bool> FCaseExecuted{false};
};
