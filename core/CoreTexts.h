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

// Mobile-app requests and files
inline const QString InvalidClassTypecast = QStringLiteral("Invalid class typecast");
inline const QString FileDoesNotExist = QStringLiteral("File does not exists.");
inline const QString CannotDownloadThisTypeOfTheFile = QStringLiteral("Can not download this type of the file.");
inline const QString CannotDownloadThisTypeOfFile = QStringLiteral("Cannot download this type of file.");
inline const QString NotAPlainFileName = QStringLiteral("\"%1\" is not a plain file name.");
inline const QString UploadTooLarge = QStringLiteral("The uploaded file is larger than %1 bytes.");

} // namespace CoreTexts
