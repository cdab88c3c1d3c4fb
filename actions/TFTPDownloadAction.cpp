/*
 * Expands both templates and downloads Source to Destination on the client that
 * TFTPAction::Execute() has already connected.
 */
#include "actions/TFTPDownloadAction.h"

#include "core/script/TJuxtornScript.h"

void TFTPDownloadAction::FtpStep(TJuxtornScript *script, FtpClient &ftp)
{
    const QString source = script->GetVarText(Source, nfaException);
    // Expanded ahead of the transfer, so a failing Destination template stops the action before
    // the download starts.
    const QString destination = script->GetVarText(Destination, nfaException);
    ftp.Download(source, destination);
    LogExecuted(ActionTexts::FtpDownloadedTo.arg(source, destination));
}

QStringList TFTPDownloadAction::StepTemplates() const
{
    return {Source, Destination};
}

void TFTPDownloadAction::Validate()
{
    TFTPAction::Validate();
    if (Source.isEmpty())
        Errors.append(ActionTexts::DefineSource);
    if (Destination.isEmpty())
        Errors.append(ActionTexts::DefineDestination);
}

const NameRules &TFTPDownloadAction::GetNameRules() const
{
    // The base rules must stay in the sum, or the connection templates would no longer follow
    // renames.
    static const NameRules rules = TFTPAction::GetNameRules()
                                   + NameRules{TemplateRule("Source"), TemplateRule("Destination")};
    return rules;
}
