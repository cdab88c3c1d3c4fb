#pragma once

#include "actions/DbActionRules.h"

#include <QStringList>

#include <functional>

class TJuxtornScript;

// The designer's debug view of a change action's name-and-value lines.

// Any line split at its first "=": a line without one is all name.
NameValueLine SplitNameValueLine(const QString &line);

// An empty line, "Fields:", the header, then per line: its name, the extra
// cells of that name (the update's old value), the value expanded (an
// unknown reference stays as written; empty without a value part) and the
// value's template. Every cell is padded with blanks to 30 characters.
QStringList FieldDebugRows(TJuxtornScript *project, const QStringList &header, const QStringList &lines,
                           const std::function<QStringList(const QString &name)> &extraCells);
