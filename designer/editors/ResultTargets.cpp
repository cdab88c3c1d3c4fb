/*
 * Collects the actions of a script that can be offered as result targets, and their names for
 * display.
 */
#include "designer/editors/ResultTargets.h"

#include "actions/IValueAction.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/editors/EditorTexts.h"

namespace ResultTargets {

QList<TJuxScriptAction *> ValueActions(const TJuxtornScript *script, const TJuxScriptAction *edited)
{
    QList<TJuxScriptAction *> actions;
    if (!script)
        return actions;
    for (QObject *component : script->children()) {
        auto *action = qobject_cast<TJuxScriptAction *>(component);
        // The edited action is left out, so it cannot be offered as its own target.
        if (action && action != edited && dynamic_cast<IValueAction *>(action))
            actions.append(action);
    }
    return actions;
}

QStringList Names(const TJuxtornScript *script, const TJuxScriptAction *edited)
{
    // The extra first entry shifts the positions: name 1 belongs to action 0 of ValueActions for
    // the same arguments. A null script gives this entry alone.
    QStringList names{EditorTexts::Flow::ResultThis};
    for (const TJuxScriptAction *action : ValueActions(script, edited))
        names.append(action->objectName());
    return names;
}

} // namespace ResultTargets
