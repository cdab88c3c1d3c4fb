#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Lines of a name, "=" and a value, looked up by name as settings files and
// key lists are read: the name part is the text before the first "=" (a line
// without "=" has none), the value part the text after it, both as written.

// The value part of the first line whose name part equals name, letter case
// aside; nullopt when no line has that name.
std::optional<QString> ValueOfName(const QStringList &lines, const QString &name);
// The name parts of the lines that have one, in line order.
QStringList NamesOfLines(const QStringList &lines);
