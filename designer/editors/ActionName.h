#pragma once

#include <QString>

class TJuxScriptAction;

// Names an action may take: letters, digits and underscores, not beginning
// with a digit.
bool IsValidActionName(const QString &name);
// "script" and "request" in any letter case: the prefixes of system
// variables.
bool IsReservedActionName(const QString &name);

// The action's name setter as editors use it: refuses a name that is not
// valid or that another component of the action's owner already has (letter
// case ignored); the same name again changes nothing.
void SetActionName(TJuxScriptAction *action, const QString &name);
