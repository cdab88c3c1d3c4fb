#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Lookups in raw HTTP header lines, "Name: value" as a request sent them.
// A line is named Name when it begins with Name (letter case ignored, as
// HTTP names are) followed at once by ":"; its value is the rest of the
// line with the blanks around it dropped. A header may be sent with an
// empty value, so the lookups tell "absent" apart from "empty".

// The value of Line when it is named Name, else nothing.
std::optional<QString> HeaderLineValue(const QString &Line, const QString &Name);

// The value of the first of Lines named Name, else nothing.
std::optional<QString> FindHeader(const QStringList &Lines, const QString &Name);
