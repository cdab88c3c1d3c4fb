#pragma once

#include <QList>
#include <QStringList>

class TJuxScriptAction;
class TJuxtornScript;

// Where an action's result can go: the action itself ("this") or another
// action of the script that takes a value.
namespace ResultTargets {

// Every action owned by the script that takes a value, in the script's
// component order, the edited action left out.
QList<TJuxScriptAction *> ValueActions(const TJuxtornScript *script, const TJuxScriptAction *edited);
// "this", then the names of ValueActions.
QStringList Names(const TJuxtornScript *script, const TJuxScriptAction *edited);

} // namespace ResultTargets
