/*
 * Derives the command flags in stages, returning early without a script, a selection or a parent,
 * so that flags not reached keep their false defaults.
 */
#include "designer/DesignerState.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"

DesignerState DesignerState::Of(const TJuxtornScript *script, const TJuxScriptAction *selected)
{
    DesignerState state;
    if (!script)
        return state;
    state.Running = script->Running();
    state.HasActions = !script->Actions().isEmpty();
    if (!selected)
        return state;
    state.Selected = true;
    const TJuxScriptObject *parent = selected->Parent();
    if (!parent)
        return state;
    const QList<TJuxScriptAction *> &siblings = parent->Actions();
    // The list holds non-const pointers, hence the cast; nothing is changed through it.
    const qsizetype index = siblings.indexOf(const_cast<TJuxScriptAction *>(selected));
    state.HasPreviousSibling = index > 0;
    state.HasNextSibling = index >= 0 && index < siblings.size() - 1;
    state.ParentCanHaveChildren = parent != script && parent->CanHaveChildren();
    // An index of -1 would start this scan at 0, so the condition also tests index. With B
    // selected in A, B, C, only C is looked at.
    for (qsizetype i = index + 1; index >= 0 && i < siblings.size(); ++i) {
        if (siblings.at(i)->CanHaveChildren()) {
            state.LaterSiblingCanHaveChildren = true;
            break;
        }
    }
    return state;
}
