#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Writes its text to the run log in full, also when the script logs no
// actions, or with IsNote makes it the run's note. A failure (a template
// that does not expand) is reported and the script goes on, unless
// IgnoreFailure is turned off.
class TLogAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "IsNote")
    Q_PROPERTY(QString Value MEMBER Value)
    Q_PROPERTY(bool IsNote MEMBER IsNote)

public:
    explicit TLogAction(QObject *owner = nullptr);

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpLog; }
    static int GetImageIndex() { return 8; }

    QString Value;
    bool IsNote = false;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;
};
