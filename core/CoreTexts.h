#pragma once

#include <QString>

// The user-facing texts of the script engine core, exactly as users and
// stored logs know them.
namespace CoreTexts {

inline const QString InvalidNumber = QStringLiteral("Invalid number %1.");
inline const QString OperationAborted = QStringLiteral("Operation aborted");

// Message boxes
inline const QString CaptionError = QStringLiteral("Error");
inline const QString CaptionInfo = QStringLiteral("Info");
inline const QString CaptionWarning = QStringLiteral("Warning");
inline const QString CaptionQuestion = QStringLiteral("Question");
inline const QString ButtonOK = QStringLiteral("&OK");
inline const QString ButtonCancel = QStringLiteral("&Cancel");
inline const QString ButtonYes = QStringLiteral("&Yes");
inline const QString ButtonNo = QStringLiteral("&No");
inline const QString ButtonAll = QStringLiteral("&All");
inline const QString ButtonHelp = QStringLiteral("&Help");
inline const QString SecondsSuffix = QStringLiteral(" s");

// JSON tree
inline const QString CannotParseJson = QStringLiteral("Cannot parse json.");
inline const QString UnknownObjectType = QStringLiteral("Unknown object type");

} // namespace CoreTexts
