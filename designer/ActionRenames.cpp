#include "designer/ActionRenames.h"

#include "core/script/TJuxScriptAction.h"

#include <algorithm>

namespace {

// A name that no action bears and no setting holds: private-use characters
// around a number, so no stand-in is the start of another.
QString standIn(int number)
{
    return QChar(0xE000) + QString::number(number) + QChar(0xE001);
}

void renameAll(const QList<TJuxScriptAction *> &actions, const QString &oldName,
               const QString &newName)
{
    for (TJuxScriptAction *action : actions)
        action->RenameAction(oldName, newName);
}

} // namespace

void RenameAtOnce(const QList<TJuxScriptAction *> &actions,
                  const QList<std::pair<QString, QString>> &renames)
{
    QList<std::pair<QString, QString>> changes;
    for (const auto &rename : renames) {
        if (rename.first != rename.second)
            changes.append(rename);
    }
    // Longer names first: a setting that renames by plain text must not
    // take the start of Calc1 for Calc.
    std::stable_sort(changes.begin(), changes.end(), [](const auto &a, const auto &b) {
        return a.first.size() > b.first.size();
    });
    // Each old name becomes a stand-in first and its new name only then, so
    // a new name that is also another old name is not caught by that one.
    for (int i = 0; i < changes.size(); ++i)
        renameAll(actions, changes.at(i).first, standIn(i));
    for (int i = 0; i < changes.size(); ++i)
        renameAll(actions, standIn(i), changes.at(i).second);
}
