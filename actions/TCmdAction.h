#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Runs a command line as a hidden process. Without Wait the action starts it
// and goes on at once; with Wait it waits up to 10 seconds, logs what the
// process wrote and fails on a non-zero exit code.
//
// Command is split into the program and its arguments (blanks separate,
// double quotes group) before the templates in each are expanded, so an
// inserted value stays one argument whatever blanks or quotes it holds, and
// no shell ever reads the line: a script that needs one runs "sh -c".
class TCmdAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Wait")
    Q_PROPERTY(QString Command MEMBER Command)
    Q_PROPERTY(bool Wait MEMBER Wait)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCmd; }
    static int GetImageIndex() { return 105; }

    static constexpr int WaitSeconds = 10;

    // A template.
    QString Command;
    bool Wait = false;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    QStringList ExpandedArguments() const;
    void RunAndWait(const QStringList &commandLine);
};
