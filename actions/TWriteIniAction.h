#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Writes one key of an ini file as text, number, Boolean, date or time.
class TWriteIniAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "WriteMode")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString Section MEMBER Section)
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(TIniWriteMode WriteMode MEMBER WriteMode)
    Q_PROPERTY(QString Value MEMBER Value)

public:
    // The form the value is written in: its text; a number in the regional
    // general format (also for iwInteger, so 2.5 stays 2.5); "1" or "0"; the
    // regional short date; the regional long time. A value that does not
    // convert fails the action.
    enum TIniWriteMode { iwString, iwInteger, iwBool, iwDate, iwTime };
    Q_ENUM(TIniWriteMode)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpWriteIni; }
    static int GetImageIndex() { return 139; }

    QString FileName;
    QString Section;
    QString Key;
    TIniWriteMode WriteMode = iwString;
    // A template; a lone value reference keeps its kind (a date stays a date).
    QString Value;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;
};
