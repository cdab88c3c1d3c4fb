#pragma once

#include <QStringList>

#include <functional>

struct QMetaObject;

// The designer's editor frame class for an action class name; nullptr when
// it has none.
using ActionEditorLookup = std::function<const QMetaObject *(const QString &actionClassName)>;

// Registers every action class this build has, in the programs'
// registration order, each under its palette caption and with its help text
// and image index in the palette; makes the process-wide action locks. The
// server calls it without editors, the designer with its lookup of editor
// frames. Only the first call registers.
void RegisterActionClasses(const ActionEditorLookup &editorFor = {});

// The class names of the action classes this build has, in registration
// order.
QStringList ActionClassNames();
