/*
 * Answers what the designer shows of an action class from the palette entries, found by class name
 * along the chain of base classes. Description asks the registry first, where only the exact class
 * matches; the other functions go straight to the palette and supply a default when it has no
 * entry.
 */
#include "designer/ActionKind.h"

#include "actions/ActionPalette.h"
#include "core/script/ActionRegistry.h"
#include "core/script/TJuxScriptAction.h"

#include <QMetaObject>
#include <QObject>

namespace ActionKind {

namespace {

// Climbs from the class to its bases, so a class's own entry wins over an ancestor's. A null class
// gives nullptr.
const ActionPaletteEntry *paletteEntry(const QMetaObject *actionClass)
{
    for (const QMetaObject *meta = actionClass; meta; meta = meta->superClass()) {
        const QLatin1String name(meta->className());
        for (const ActionPaletteEntry &entry : ActionPalette::Entries()) {
            if (entry.ClassName == name)
                return &entry;
        }
    }
    return nullptr;
}

} // namespace

QString Description(const QMetaObject *actionClass)
{
    for (const RegisteredJuxScriptActionLine &line : RegisteredJuxScriptActions()) {
        if (line.Entry->ActionClass == actionClass)
            return line.Description;
    }
    const ActionPaletteEntry *entry = paletteEntry(actionClass);
    return entry ? entry->Caption : QString();
}

QString Group(const QMetaObject *actionClass)
{
    const ActionPaletteEntry *entry = paletteEntry(actionClass);
    return entry ? entry->Group : TJuxScriptAction::GetGroup();
}

QString Help(const QMetaObject *actionClass)
{
    const ActionPaletteEntry *entry = paletteEntry(actionClass);
    return entry ? entry->Help : QString();
}

int ImageIndex(const QMetaObject *actionClass)
{
    const ActionPaletteEntry *entry = paletteEntry(actionClass);
    return entry ? entry->ImageIndex : -1;
}

int ImageIndexOf(const QObject *action)
{
    return action ? ImageIndex(action->metaObject()) : -1;
}

} // namespace ActionKind
