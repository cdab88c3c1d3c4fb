/*
 * Expands both templates and uploads Source to Destination on the client that
 * TFTPAction::Execute() has already connected.
 */
#include "actions/TFTPUploadAction.h"

#include "core/script/TJuxtornScript.h"

void TFTPUploadAction::FtpStep(TJuxtornScript *script, FtpClient &ftp)
{
    const QString source = script->GetVarText(Source, nfaException);
    // Expanded ahead of the transfer, so a failing Destination template stops the action before
    // the upload starts.
    const QString destination = script->GetVarText(Destination, nfaException);
    ftp.Upload(source, destination);
    LogExecuted(ActionTexts::FtpUploadedTo.arg(source, destination));
}

QStringList TFTPUploadAction::StepTemplates() const
{
    // A template left out here would miss the check in TFTPAction::CheckForErrors().
    return {Source, Destination};
}

void TFTPUploadAction::Validate()
{
    TFTPAction::Validate();
    if (Source.isEmpty())
        Errors.append(ActionTexts::DefineSource);
    if (Destination.isEmpty())
        Errors.append(ActionTexts::DefineDestination);
}

const NameRules &TFTPUploadAction::GetNameRules() const
{
    static const NameRules rules = TFTPAction::GetNameRules()
                                   + NameRules{TemplateRule("Source"), TemplateRule("Destination")};
    return rules;
}
