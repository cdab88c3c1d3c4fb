#pragma once

#include <QStringList>

// Registers every action class this build has, in the programs'
// registration order, each under its palette caption and with its help text
// and image index in the palette; makes the process-wide action locks. The
// server calls it without editors; the designer enters its editor frames
// through RegisterJuxScriptAction itself. Calling it again does nothing.
void RegisterActionClasses();

// The class names of the action classes this build has, in registration
// order.
QStringList ActionClassNames();
