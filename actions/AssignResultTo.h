#pragma once

#include "core/values/Variant.h"

#include <QString>

class TJuxScriptAction;

// Delivers an action's result by its AssignResultTo setting. Empty or
// exactly "this" (letter case counts) keeps it in the sender: the answer is
// false and the sender stores it itself. Otherwise the action of that name
// (whole script, any letter case) receives it through IValueAction and the
// answer is true; a missing action raises "Action <name> not found", one
// that cannot take a value "Action <name> cannot hold result".
bool AssignResultTo(TJuxScriptAction *Sender, const QString &Target, const Variant &Result);
// Whether the setting keeps the result in the sending action.
bool AssignsToSelf(const QString &Target);
