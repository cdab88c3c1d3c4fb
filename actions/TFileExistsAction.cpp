/*
 * Asks the file system anew on each call through a fresh QFileInfo, and builds the name rules
 * once.
 */
#include "actions/TFileExistsAction.h"

#include <QFileInfo>

bool TFileExistsAction::Exists(const QString &path) const
{
    return QFileInfo(path).isFile();
}

const NameRules &TFileExistsAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
