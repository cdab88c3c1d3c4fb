#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TFTPAction.h"

// Stores the local file Source as the remote file Destination, replacing a
// remote file of that name.
class TFTPUploadAction : public TFTPAction
{
    Q_OBJECT
    Q_PROPERTY(QString Source MEMBER Source)
    Q_PROPERTY(QString Destination MEMBER Destination)

public:
    using TFTPAction::TFTPAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFtpUpload; }
    static int GetImageIndex() { return 31; }

    // Templates.
    QString Source;
    QString Destination;

    void Validate() override;
    const NameRules &GetNameRules() const override;

protected:
    void FtpStep(TJuxtornScript *script, FtpClient &ftp) override;
    QStringList StepTemplates() const override;
};
