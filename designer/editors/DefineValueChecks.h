#pragma once

#include "core/script/ScriptVariables.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class TJuxScriptAction;

// The "OK" rule of the dialogs that define one value of a document action:
// a path must be given, and inside an iterator it must begin with the
// iterator's path. A refusal is shown and answers false.
bool ValuePathAccepted(QLineEdit *PathBox, const QString &RequiredPath);

// The variables the script of Action offers (none without an action or
// script), for the dialogs' variable pickers.
void ActionScriptVariables(TJuxScriptAction *Action, QStringList &List, TVariableTypes AType, bool WithSeparators);
