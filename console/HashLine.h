#pragma once

#include <QString>

// The 32-bit key by which log lines are compared: the CRC-32 of the low byte
// of each character, after removing tabs and blanks (IgnoreBlanks) and
// lower-casing in the system locale (IgnoreCase). An empty text gives 0.
qint32 HashLine(const QString &text, bool IgnoreCase, bool IgnoreBlanks);
