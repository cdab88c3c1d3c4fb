#pragma once

#include <QString>
#include <QStringList>

// How the console shows a stored run log. A log the server writes begins
// with "[" and is shown as stored. Any other log is of the older form, in
// which each line begins with one status digit: the digit becomes the
// status word ("0" and "3" success, "1" and "4" error, "2" info, "5"
// running, "6" to "9" nothing) and each line ends with CR LF. A line of
// such a log that begins with anything else (an empty line too) is shown as
// it is, so one odd line never hides the rest of the log.
QString HistoryLogText(const QString &Log);

// The lines of a text: CR LF, LF and CR each end a line, and a break at
// the very end opens no further line.
QStringList TextLines(const QString &Text);
