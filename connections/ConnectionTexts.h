#pragma once

#include <QString>

// The user-facing texts of the data connections.
namespace ConnectionTexts {

inline const QString OnlySelect = QStringLiteral("Only SELECT can be used in OpenQuery");
inline const QString ImportingNotSupported = QStringLiteral("Importing not supported.");
inline const QString AbstractError = QStringLiteral("Abstract Error");

// Login dialog
inline const QString LoginCaption = QStringLiteral("Login");
inline const QString LoginUserName = QStringLiteral("User name:");
inline const QString LoginPassword = QStringLiteral("Password:");
inline const QString LoginOK = QStringLiteral("OK");
inline const QString LoginCancel = QStringLiteral("Cancel");
// An open that needs the login dialog where nobody can answer it.
inline const QString NoStoredPassword =
    QStringLiteral("No password is stored for the %1 database \"%2\", and this program cannot ask for one: "
                   "save the password with the database's settings.");

// What a set password shows in the settings description.
inline const QString PasswordMask = QStringLiteral("********");

// Import
inline const QString ImportSkip = QStringLiteral("[SKIP]");
inline const QString ImportNeedsKeys = QStringLiteral("Import mode %1 needs key fields");
inline const QString ImportKeyNotInFields = QStringLiteral("Key field %1 is not among the import fields");
inline const QString ImportFieldWithoutSource = QStringLiteral("Import field %1 has no source column (the source has %2 columns)");
// Database-server kinds
inline const QString NoStruct = QStringLiteral("Unable to retrieve struct");
inline const QString NotAQuery = QStringLiteral("The dataset is not a query of this connection");
inline const QString DatabaseFileMissing = QStringLiteral("Database file \"%1\" does not exist");
inline const QString CannotAssign = QStringLiteral("Cannot assign a %1 to a %2.");
inline const QString NotAnInteger = QStringLiteral("'%1' is not a valid integer value");
inline const QString StoredSecretUnreadable = QStringLiteral("A stored secret setting cannot be read back");

// DBF folder kind and its settings frame
inline const QString DbfKindName = QStringLiteral("DBF Files");
inline const QString DbfFolderMissing = QStringLiteral("%1 doesn't exists.");
inline const QString DbfDatabaseInfo = QStringLiteral("Database: ");
inline const QString DbfFrameDefinition = QStringLiteral("Definition");
inline const QString DbfFrameDatabase = QStringLiteral("&Database:");
inline const QString DbfFrameBrowse = QStringLiteral("...");
inline const QString DbfSelectFolder = QStringLiteral("Select folder");

} // namespace ConnectionTexts
