#pragma once

#include <QString>

struct QMetaObject;
class QObject;

// What the designer shows of an action kind: its description (the palette
// caption), group, help text and picture in the action images. Kinds the
// palette does not list (a descendant of a listed class answers for its
// nearest listed ancestor) fall back to the registry's description, the
// group "Others", no help and no picture (-1).
namespace ActionKind {

QString Description(const QMetaObject *actionClass);
QString Group(const QMetaObject *actionClass);
QString Help(const QMetaObject *actionClass);
int ImageIndex(const QMetaObject *actionClass);
// The picture of an action object's kind.
int ImageIndexOf(const QObject *action);

} // namespace ActionKind
