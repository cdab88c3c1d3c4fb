#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TValueActionBase.h"

// Looks a key up in a list of name=value pairs, one per line or, with
// SemicolonDelimiter, separated by ";". The value (the empty text for a
// missing key) is its "Value", or goes to the action AssignResultTo names.
class TReadKeyAction : public TValueActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "SemicolonDelimiter")
    Q_PROPERTY(QString Values MEMBER Values)
    Q_PROPERTY(bool SemicolonDelimiter MEMBER SemicolonDelimiter)
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString AssignResultTo MEMBER AssignResultTo)

public:
    using TValueActionBase::TValueActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpReadKey; }
    static int GetImageIndex() { return 140; }

    QString Values;
    bool SemicolonDelimiter = false;
    QString Key;
    // An action name as written, not a template.
    QString AssignResultTo;

    // The value of key in values, letter case of names aside; "" when no
    // pair has that name. With semicolons a value keeps its line breaks.
    static QString ReadKey(const QString &values, const QString &key, bool semicolonDelimiter);

    void Execute() override;
    void PrepareDesignTimeValue() override { Execute(); }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;
};
