#pragma once

#include <QList>

struct QMetaObject;

// The editors of the outside-service actions: accounting, point of sale,
// shop, product catalogue, e-commerce stock, workforce and receiving.
QList<const QMetaObject *> ServiceEditorClasses();
