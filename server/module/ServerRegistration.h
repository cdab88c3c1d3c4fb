#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The classes that scripts and the trigger file name, registered once when
// the server starts.

// The action classes the server registers, in registration order (the same
// order as the designer's).
const QStringList &ServerActionClassNames();

// Makes an action class of the list registrable: the action libraries call
// it with a function that registers their class (RegisterJuxScriptAction).
// A class of the list that nobody made registrable is left out.
void AddServerActionRegistrar(const QString &ClassName, std::function<void()> Register);

// Registers the action classes of the list that exist in this build, in the
// list's order; returns the names registered.
QStringList RegisterActions();

// Connection classes, the two trigger kinds (mobile app, time) and the
// action classes, in that order; runs once however often it is called.
void RegisterServerClasses();
