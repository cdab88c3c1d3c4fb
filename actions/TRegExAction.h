#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/IElsePredecessor.h"
#include "actions/TJuxActionBase.h"

#include <atomic>

// Runs its children when its regular expression matches the input.
class TRegExAction : public TJuxContainerBase, public IElsePredecessor
{
    Q_OBJECT
    Q_PROPERTY(QString Pattern MEMBER Pattern)
    Q_PROPERTY(QString Input MEMBER Input)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpRegEx; }
    static int GetImageIndex() { return 7; }

    QString Pattern;
    QString Input;

    // A match of length zero does not count: a pattern that can only match
    // the empty text never matches. Case-sensitive, no other options.
    static bool Matches(const QString &pattern, const QString &input);

    void Execute() override;
    bool Condition() const override { return m_condition; }
    void Validate() override;
    const NameRules &GetNameRules() const override;

private:
    std::atomic<bool> m_condition{false};
};
