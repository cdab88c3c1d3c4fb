#pragma once

#include <QString>

struct QMetaObject;

// The editor frame class name of an action class: TEditorForm followed by
// the action class name without its leading T and trailing Action
// (TLogAction has TEditorFormLog), except where kinds share an editor or
// their editor is spelt otherwise (TTryAction has TEditorFormElse).
QString ActionEditorClassName(const QString &actionClassName);

// The editor frame class for an action class: the one of that name once it
// is built, else the base frame with the General tab alone.
const QMetaObject *ActionEditorClass(const QString &actionClassName);

// Installs the lookup the designer registers the action classes with; the
// designer program calls it before it makes its main window.
void RegisterActionEditors();
