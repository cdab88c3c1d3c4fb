#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Copies a file, replacing an existing destination only with Overwrite. A
// copy that fails is logged as an action error and the script goes on; it
// never leaves a half-written destination.
class TCopyFileAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Source MEMBER Source)
    Q_PROPERTY(QString Destination MEMBER Destination)
    Q_PROPERTY(bool Overwrite MEMBER Overwrite)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCopyFile; }
    static int GetImageIndex() { return 9; }

    QString Source;
    QString Destination;
    bool Overwrite = false;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;
};
