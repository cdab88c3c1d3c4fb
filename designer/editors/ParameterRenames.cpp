/*
 * Applies parameter renames by walking the script's direct children and asking each action among
 * them in turn.
 */
#include "designer/editors/ParameterRenames.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"

namespace {

void renameInEveryAction(TJuxtornScript *script, const QString &oldName, const QString &newName)
{
    for (QObject *component : script->children()) {
        if (auto *action = qobject_cast<TJuxScriptAction *>(component))
            action->RenameParameter(oldName, newName);
    }
}

// Placeholders of one width, so that none is the start of another.
QString placeholder(const QString &function, qsizetype index)
{
    // Index 1 of function F gives "F.ParameterBeingRenamed0001x".
    return QStringLiteral("%1.ParameterBeingRenamed%2x").arg(function).arg(index, 4, 10, QLatin1Char('0'));
}

} // namespace

void RenameFunctionParameters(TJuxtornScript *script, const QString &function, const ParameterRenameList &renames)
{
    if (!script || renames.isEmpty())
        return;
    const QString prefix = function + QLatin1Char('.');
    // A single rename cannot collide with another, so it needs no placeholder.
    if (renames.size() == 1) {
        renameInEveryAction(script, prefix + renames.first().first, prefix + renames.first().second);
        return;
    }
    // For a swap of A and B, this pass turns A into placeholder 0 and B into placeholder 1, and
    // the next turns them into B and A. Renaming directly would make A into B and then both into
    // A.
    for (qsizetype i = 0; i < renames.size(); ++i)
        renameInEveryAction(script, prefix + renames.at(i).first, placeholder(function, i));
    for (qsizetype i = 0; i < renames.size(); ++i)
        renameInEveryAction(script, placeholder(function, i), prefix + renames.at(i).second);
}
