/*
 * Converts the name with StoredPath first and then compares whole segments, so "a/../b" raises
 * while "notes..txt" passes.
 */
#include "actions/ClientFilePath.h"

#include "actions/ActionTexts.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"

QString ClientFilePath(const QString &expandedName)
{
    const QString path = StoredPath(expandedName);
    if (path.split(u'/').contains(QStringLiteral("..")))
        throw Exception(ActionTexts::ParentFolderInFileName.arg(expandedName));
    return path;
}
