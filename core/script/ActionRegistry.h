#pragma once

#include "platform/streaming/ClassRegistry.h"

#include <QList>
#include <QMetaObject>
#include <QString>

class QObject;

// One registered action kind: the action class and, in the designer, the
// class of its editor frame (nullptr in the server and console builds).
struct TRegisteredJuxScriptAction
{
    const QMetaObject *ActionClass = nullptr;
    const QMetaObject *EditorClass = nullptr;
};

// One line of the action registry: the palette caption of the action kind
// and its entry. Lines keep registration order; captions may repeat.
struct RegisteredJuxScriptActionLine
{
    QString Description;
    const TRegisteredJuxScriptAction *Entry = nullptr;
};

// Registers an action class with the class registry (so stored scripts can
// name it) and appends an entry for it under its description. Programs call
// it once per action class at start, before any script is read or run.
void RegisterJuxScriptAction(const QMetaObject *ActionClass, const QString &Description,
                             ClassRegistry::Factory Create, const QMetaObject *EditorClass = nullptr);

// The same for a class that answers its palette caption through
// static QString GetActionDescription().
template<class Action>
void RegisterJuxScriptAction(const QMetaObject *EditorClass = nullptr)
{
    RegisterJuxScriptAction(&Action::staticMetaObject, Action::GetActionDescription(),
                            []() -> QObject * { return new Action; }, EditorClass);
}

// The entry whose action class the action is an instance of (the class
// itself or a descendant), scanning from the last registered to the first:
// a class registered after one of its ancestors finds its own entry, an
// unregistered descendant its nearest ancestor's. nullptr when none matches.
const TRegisteredJuxScriptAction *FindRegisteredAction(const QObject *Action);

// The registry in registration order: the designer's palette reads it.
const QList<RegisteredJuxScriptActionLine> &RegisteredJuxScriptActions();
