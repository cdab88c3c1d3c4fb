#pragma once

#include <QString>

// What the console starts on the desktop: the designer from the console's
// own folder, with one argument (a script file, or "new"), and the folder of
// a script file.
bool StartDesigner(const QString &Argument);
// The designer for a stored script file name.
bool EditProject(const QString &ScriptFileName);
bool NewProject();
bool ShowProjectInFolder(const QString &ScriptFileName);
