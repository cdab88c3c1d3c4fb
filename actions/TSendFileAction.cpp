/*
 * Expands the FileName template and, if the path is an existing file, leaves it in the script's
 * FileToSend; nothing is read or sent here.
 */
#include "actions/TSendFileAction.h"

#include "actions/ClientFilePath.h"
#include "core/script/TJuxtornScript.h"

#include <QFileInfo>

void TSendFileAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString path = ClientFilePath(project->GetVarText(FileName, nfaException));
    // A folder fails this test too. FileToSend is then left untouched, so a path set earlier in
    // the run stays in force.
    if (QFileInfo(path).isFile())
        project->FileToSend = path;
}

void TSendFileAction::Validate()
{
    TJuxActionBase::Validate();
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
}

void TSendFileAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(FileName);
}

const NameRules &TSendFileAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
