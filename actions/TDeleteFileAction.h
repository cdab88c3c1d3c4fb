#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Deletes a file; a file that cannot be deleted (or is not there) is passed
// over in silence.
class TDeleteFileAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FileName)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDeleteFile; }
    static int GetImageIndex() { return 32; }

    QString FileName;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;
};
