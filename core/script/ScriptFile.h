#pragma once

#include <QString>
#include <QStringList>

#include "platform/streaming/StreamObject.h"

class TComponent;
class TJuxScriptAction;

// The component text of a single action as one text, lines ended by CR LF.
QString ActionComponentText(const TJuxScriptAction *action);

// The component text lines of a script or an action, secrets in their
// stored form (ScriptSecrets).
QStringList ScriptComponentLines(const TComponent *component);

// The tree of script or action text, stored secrets turned back into their
// values. Raises as the text form's parser does.
StreamObject ParseScriptText(const QStringList &lines);

// The lines of a script file's text; an enciphered file is deciphered with
// the script-file passphrase. Raises "Invalid file format." for an
// enciphered text that does not decipher to a script.
QStringList ScriptFileLines(const QByteArray &fileBytes);

// The bytes of a script file for the component text lines: plain, or
// enciphered when enciphered is true.
QByteArray ScriptFileBytes(const QStringList &lines, bool enciphered);
