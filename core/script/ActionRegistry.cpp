/*
 * Holds one process-wide list of action kinds: registration appends a caption together with a
 * class pair, and a lookup walks the list backwards over an object's class ancestry. The list is
 * built on first use and no lock guards it, so registration must be over before other threads
 * search it.
 */
#include "core/script/ActionRegistry.h"

#include <QObject>

#include <memory>
#include <vector>

namespace {

struct Registry
{
    // Entries stay at one address while the program runs.
    std::vector<std::unique_ptr<TRegisteredJuxScriptAction>> entries;
    QList<RegisteredJuxScriptActionLine> lines;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void RegisterJuxScriptAction(const QMetaObject *ActionClass, const QString &Description,
                             ClassRegistry::Factory Create, const QMetaObject *EditorClass)
{
    ClassRegistry::registerClass(ActionClass, Create);
    Registry &list = registry();
    list.entries.push_back(std::make_unique<TRegisteredJuxScriptAction>(
        TRegisteredJuxScriptAction{ActionClass, EditorClass}));
    list.lines.append({Description, list.entries.back().get()});
}

const TRegisteredJuxScriptAction *FindRegisteredAction(const QObject *Action)
{
    if (!Action)
        return nullptr;
    const QList<RegisteredJuxScriptActionLine> &lines = registry().lines;
    // If a base was registered first and its descendant later, both lines match a descendant
    // object; going backwards reaches the descendant's line first.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (Action->metaObject()->inherits(line->Entry->ActionClass))
            return line->Entry;
    }
    return nullptr;
}

const QList<RegisteredJuxScriptActionLine> &RegisteredJuxScriptActions()
{
    return registry().lines;
}
