#pragma once

#include <QStringList>

// The classes that scripts and the trigger file name, registered once when
// the server starts.

// Registers the action classes that exist in this build, in the programs'
// registration order, without editors; returns their class names.
QStringList RegisterActions();

// Connection classes, the two trigger kinds (mobile app, time) and the
// action classes, in that order; runs once however often it is called.
void RegisterServerClasses();
