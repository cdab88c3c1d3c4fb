#pragma once

#include <QList>

struct QMetaObject;

// The editors of the database and mobile-app actions.
QList<const QMetaObject *> DatabaseEditorClasses();
