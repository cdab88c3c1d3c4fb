#pragma once

#include "actions/RegisterActionClasses.h"

// The designer finds the editor frame class of each action class through a
// lookup that the editor library installs before the main window is made
// (the editors sit above the window in the layers). Without one, actions
// register without editors and the panel shows none.
void SetActionEditorLookup(ActionEditorLookup lookup);
const ActionEditorLookup &InstalledActionEditorLookup();
