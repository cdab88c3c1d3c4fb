/*
 * Answers the base class's existence question with a plain directory test and names the property
 * that can refer to other actions.
 */
#include "actions/TFolderExistsAction.h"

#include "core/files/FileUtils.h"

bool TFolderExistsAction::Exists(const QString &path) const
{
    return DirExists(path);
}

const NameRules &TFolderExistsAction::GetNameRules() const
{
    // Built once, at the first call, and shared by each object of the class.
    static const NameRules rules{
        {"Folder", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
