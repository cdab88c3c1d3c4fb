#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Creates a folder with every missing folder above it; a folder that
// already exists is fine.
class TCreateFolderAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Folder MEMBER Folder)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCreateFolder; }
    static int GetImageIndex() { return 75; }

    QString Folder;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;
};
