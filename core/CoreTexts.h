/*
 * Holds constant texts, inline so that the sources including them share one object for each.
 * Numbered places such as %1 are for QString::arg, and a text that ends or begins with a space is
 * meant to be joined to another.
 */
#pragma once

#include <QString>

// The user-facing texts of the script engine core, exactly as users and
// stored logs know them.
namespace CoreTexts {

// With "x" as the argument this reads "Invalid number x."
inline const QString InvalidNumber = QStringLiteral("Invalid number %1.");
inline const QString OperationAborted = QStringLiteral("Operation aborted");

// Message boxes
inline const QString CaptionError = QStringLiteral("Error");
inline const QString CaptionInfo = QStringLiteral("Info");
inline const QString CaptionWarning = QStringLiteral("Warning");
inline const QString CaptionQuestion = QStringLiteral("Question");
// The letter after & is the keyboard shortcut of a Qt button. The six buttons use O, C, Y, N, A
// and H, so no two clash when shown together.
inline const QString ButtonOK = QStringLiteral("&OK");
inline const QString ButtonCancel = QStringLiteral("&Cancel");
inline const QString ButtonYes = QStringLiteral("&Yes");
inline const QString ButtonNo = QStringLiteral("&No");
inline const QString ButtonAll = QStringLiteral("&All");
inline const QString ButtonHelp = QStringLiteral("&Help");
// The leading space parts it from the number before it, as in "5 s".
inline const QString SecondsSuffix = QStringLiteral(" s");

// JSON tree
inline const QString CannotParseJson = QStringLiteral("Cannot parse json.");
inline const QString UnknownObjectType = QStringLiteral("Unknown object type");

// Script document and run engine
inline const QString ActionDoesNotKnow = QStringLiteral("Action %1 does not know anything about the %2.");
inline const QString CantFindDatabase = QStringLiteral("Can't find database \"%1\".");
inline const QString DatabaseHasNoConnection = QStringLiteral("Database \"%1\" has no connection type.");
inline const QString StoppedByUser = QStringLiteral("Stopped by user");
inline const QString StatusSuccess = QStringLiteral("Success");
// This and the next two keep their trailing space for the place that follows.
inline const QString StatusBreakAt = QStringLiteral("Break at ");
inline const QString StatusAbortAt = QStringLiteral("Abort at ");
inline const QString StatusErrorAt = QStringLiteral("Error at ");
inline const QString ScriptAlreadyRunning = QStringLiteral("The script is already running.");
inline const QString UnknownRunError = QStringLiteral("Unknown error");

} // namespace CoreTexts
