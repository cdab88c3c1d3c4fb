#pragma once

#include <QList>

struct QMetaObject;

// The editors of the flow, value, function, call, script and plain actions.
QList<const QMetaObject *> FlowEditorClasses();
