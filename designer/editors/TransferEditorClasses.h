#pragma once

#include <QList>

struct QMetaObject;

// The editors of the file, mail, SMS, HTTP, TCP, spreadsheet and label
// printing actions.
QList<const QMetaObject *> TransferEditorClasses();
