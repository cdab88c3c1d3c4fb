/*
 * Expands the file name template, resolves it to a stored path and deletes that file, logging only
 * a deletion that reported no error.
 */
#include "actions/TDeleteFileAction.h"

#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"

void TDeleteFileAction::Execute()
{
    const QString path = StoredPath(GetProject()->GetVarText(FileName, nfaException));
    if (DeleteFileError(path) == 0)
        LogExecuted(ActionTexts::DeletedFile.arg(path));
}

void TDeleteFileAction::Validate()
{
    TJuxActionBase::Validate();
    // Tests the unexpanded template, so a name that turns out empty only at run time is not
    // reported here.
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
}

void TDeleteFileAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(FileName);
}

const NameRules &TDeleteFileAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
