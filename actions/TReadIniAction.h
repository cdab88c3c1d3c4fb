#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TValueActionBase.h"

// Reads one key of an ini file as text, number, Boolean, date or time. The
// result is its "Value", or goes to the action that AssignResultTo names.
class TReadIniAction : public TValueActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "ReadMode")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString Section MEMBER Section)
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(TIniReadMode ReadMode MEMBER ReadMode)
    Q_PROPERTY(QString AssignResultTo MEMBER AssignResultTo)

public:
    // What the key is read as; a missing key or a value that does not read
    // gives the empty text, 0.0, False, today or the time of day now.
    enum TIniReadMode { irString, irInteger, irBool, irDate, irTime };
    Q_ENUM(TIniReadMode)

    using TValueActionBase::TValueActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpReadIni; }
    static int GetImageIndex() { return 138; }

    QString FileName;
    QString Section;
    QString Key;
    TIniReadMode ReadMode = irString;
    QString AssignResultTo;

    void Execute() override;
    // The designer shows the value the file holds now.
    void PrepareDesignTimeValue() override { Execute(); }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;
};
