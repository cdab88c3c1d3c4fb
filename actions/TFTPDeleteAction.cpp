/*
 * Expands Source and deletes that remote file on the client that TFTPAction::Execute() has already
 * connected.
 */
#include "actions/TFTPDeleteAction.h"

#include "core/script/TJuxtornScript.h"

void TFTPDeleteAction::FtpStep(TJuxtornScript *script, FtpClient &ftp)
{
    const QString source = script->GetVarText(Source, nfaException);
    ftp.Delete(source);
    LogExecuted(ActionTexts::FtpDeleted.arg(source));
}

QStringList TFTPDeleteAction::StepTemplates() const
{
    return {Source};
}

void TFTPDeleteAction::Validate()
{
    TFTPAction::Validate();
    if (Source.isEmpty())
        Errors.append(ActionTexts::DefineSource);
}

const NameRules &TFTPDeleteAction::GetNameRules() const
{
    // Extends a copy of the base rules, so Host, Username and Password keep following renames
    // along with Source.
    static const NameRules rules = TFTPAction::GetNameRules() + NameRules{TemplateRule("Source")};
    return rules;
}
