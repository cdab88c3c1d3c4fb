/*
 * Expands the folder template, creates the folder and logs it. A failure is thrown, where
 * TCopyFileAction only adds a message.
 */
#include "actions/TCreateFolderAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <QDir>

void TCreateFolderAction::Execute()
{
    const QString path = StoredPath(GetProject()->GetVarText(Folder, nfaException));
    // The template can expand to nothing even though Folder itself is set, so the path is tested
    // again. QDir::mkpath also answers true for a folder that already exists.
    if (path.isEmpty() || !QDir().mkpath(path))
        throw Exception(ActionTexts::CannotCreateFolder.arg(path));
    LogExecuted(ActionTexts::FolderCreated.arg(path));
}

void TCreateFolderAction::Validate()
{
    TJuxActionBase::Validate();
    if (Folder.isEmpty())
        Errors.append(ActionTexts::DefineFolder);
}

void TCreateFolderAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Folder);
}

const NameRules &TCreateFolderAction::GetNameRules() const
{
    static const NameRules rules{
        {"Folder", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
