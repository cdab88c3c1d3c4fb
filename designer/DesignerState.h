#pragma once

class TJuxScriptAction;
class TJuxtornScript;

// What the enabled state of the designer's commands depends on, read from
// the open script and the selected action.
struct DesignerState
{
    bool Running = false;
    bool HasActions = false;
    bool Selected = false;
    bool HasPreviousSibling = false;
    bool HasNextSibling = false;
    // The selected action's parent is an action that can have children (the
    // top level is no action, so a top-level action never moves left).
    bool ParentCanHaveChildren = false;
    // One of the siblings after the selected action can have children.
    bool LaterSiblingCanHaveChildren = false;

    // The state of a script with the selected action (nullptr for none).
    static DesignerState Of(const TJuxtornScript *script, const TJuxScriptAction *selected);
};
