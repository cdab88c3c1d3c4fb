/*
 * Defines the fixed strings as inline const objects, so the sources that include it share one
 * object of each instead of holding copies. Texts with %1, %2 or %3 are templates to be filled
 * with QString::arg; texts that end in a space are meant to be joined with what follows. File
 * names and keys also tie a program to data already on disk, so changing one makes existing files
 * or entries go unseen.
 */
#pragma once

#include <QString>

// The server's own texts and file names, as the console and the server
// share them.
namespace ServerTexts {

// DefaultFileName joins this to the product data folder.
inline const QString TriggerFileName = QStringLiteral("Triggers.juxserver");
// Expected in the folder of the trigger file, wherever that is; Reload reads it as an ini file and
// then removes it.
inline const QString ResetFileName = QStringLiteral("Triggers.reset");
inline const QString HistoryFolderName = QStringLiteral("history");
// The keys in this section are trigger names; the value "1" makes Reload leave that trigger
// without its earlier state.
inline const QString ResetSection = QStringLiteral("Reset");
inline const QString LastExecutedKey = QStringLiteral("LastExecuted");
// DefaultGroup compares this exactly, case included; a group under another spelling is not found
// and a new one is made.
inline const QString DefaultGroupName = QStringLiteral("DefaultGroup");
inline const QString DefaultImagesFolder = QStringLiteral("C:\\Temp");

inline const QString MobileAppTriggerDescription = QStringLiteral("Mobile app trigger");
inline const QString MobileAppTriggerHelp = QStringLiteral("This trigger can be executed by a mobile apps.");
inline const QString MobileAppTriggerInformation = QStringLiteral("This trigger can be executed by a mobile apps");
inline const QString TimeTriggerDescription = QStringLiteral("Time trigger");
inline const QString TimeTriggerHelp = QStringLiteral("This trigger executes on time intervals.");
// With 5 for %1 it reads "This trigger executes every 5 minute(s)".
inline const QString TimeTriggerInformation = QStringLiteral("This trigger executes every %1 minute(s)");

inline const QString InformationTrigger = QStringLiteral("Trigger: %1");
inline const QString InformationName = QStringLiteral("Name: %1");
inline const QString InformationDescription = QStringLiteral("Description: %1");

// Stored secrets that this machine cannot read.
inline const QString UnreadableSecret = QStringLiteral("Line %1: The value of %2 was stored on another machine or with another "
                   "passphrase and cannot be read; it is left empty");
inline const QString UnexpectedClass = QStringLiteral("Line %1: Class %2 cannot be held by %3");

// The server program and its files.
inline const QString ServiceName = QStringLiteral("BrimvaleSvc");
inline const QString ServiceDisplayName = QStringLiteral("Juxtorn Brim Vale");
inline const QString ErrorLogFileName = QStringLiteral("errors.log");
inline const QString PipeName = QStringLiteral("BrimvalePipe");
// The server's process id while it runs (read by the console where no
// systemd runs the service).
inline const QString PidFileName = QStringLiteral("Brimvale.pid");
// The embedded history opens this file in the product data folder; under another name it would
// start with a new, empty table.
inline const QString HistoryFileName = QStringLiteral("Brimvale.abs");
inline const QString SettingsSection = QStringLiteral("Settings");
inline const QString PrinterKey = QStringLiteral("Printer");
inline const QString ErrorStartingServer = QStringLiteral("Error starting server: ");

// Runs, history and the error mail.
inline const QString TriggeredBy = QStringLiteral("JuxScript server");
inline const QString ErrorWritingHistory = QStringLiteral("Error writing history for trigger ");
// Opens a parenthesis that it does not close, so the text joined after the size has to close it.
inline const QString LogSize = QStringLiteral(" (log size ");
inline const QString ErrorDeletingLogsForTrigger = QStringLiteral("Error deleting logs for trigger ");
inline const QString ErrorDeletingLogs = QStringLiteral("Error deleting logs: ");
inline const QString ErrorSendingErrorMail = QStringLiteral("Error sending error mail: ");
inline const QString ErrorMailSubject = QStringLiteral("Error in trigger ");
inline const QString MailAgentName = QStringLiteral("Juxtorn mailer");
inline const QString MailSenderName = QStringLiteral("JuxScript server");

// The HTTP and JSON protocol.
inline const QString ClientDatabaseFileName = QStringLiteral("RTDatabase.s3db");
inline const QString CannotFindTrigger = QStringLiteral("Cannot find trigger ");
inline const QString TriggerDisabled = QStringLiteral("Trigger disabled.");
// The quotes belong to the text: with abc for %1 it reads "abc" is not a valid integer.
inline const QString NotAnInteger = QStringLiteral("\"%1\" is not a valid integer.");
inline const QString NoDatabaseId = QStringLiteral("The request has no \"CDS_database_id\".");
inline const QString AdminLoopbackOnly =
    QStringLiteral("This command is answered only on the server's own machine.");

} // namespace ServerTexts
