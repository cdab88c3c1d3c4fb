#pragma once

#include "platform/streaming/StreamObject.h"

#include <QStringList>

#include <functional>

// Secrets (passwords) of stored objects: a class names them in its class
// info "SecretProperties" (names separated by commas or blanks; every class
// of the hierarchy may add its own). Files that hold such objects keep these
// properties in a stored form of their own rather than as written.

// The secret property names of a registered class and its ancestors; empty
// for a class that is not registered.
QStringList SecretPropertyNames(const QString &ClassName);

// Calls Action for every string property of Tree and its children that its
// object's class names as a secret, with the object it belongs to.
void ForEachSecretProperty(StreamObject &Tree,
                           const std::function<void(StreamObject &Owner, StreamProperty &Property)> &Action);
