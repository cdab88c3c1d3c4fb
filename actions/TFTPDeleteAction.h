/*
 * Adds one template, Source, to the connection settings of TFTPAction. The base's Execute()
 * connects and then calls FtpStep(), while its CheckForErrors() gets Source through
 * StepTemplates().
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TFTPAction.h"

// Deletes the remote file Source.
class TFTPDeleteAction : public TFTPAction
{
    Q_OBJECT
    Q_PROPERTY(QString Source MEMBER Source)

public:
    using TFTPAction::TFTPAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFtpDelete; }
    static int GetImageIndex() { return 103; }

    // Templates.
    QString Source;

    // Adds an error for an empty Source to those of the base.
    void Validate() override;
    const NameRules &GetNameRules() const override;

protected:
    void FtpStep(TJuxtornScript *script, FtpClient &ftp) override;
    QStringList StepTemplates() const override;
};
