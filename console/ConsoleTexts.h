/*
 * Keeps the console's captions, questions, messages, file names and program arguments in one
 * place. The constants are inline, so the header can be included in several source files while
 * they share one object per text. Texts with %1 are patterns to be completed with QString::arg,
 * texts with blanks at an end are pieces to be joined with a value, and in the lists the position
 * of an entry matters as much as its wording.
 */
#pragma once

#include <QString>
#include <QStringList>

// The console's own texts and file names.
namespace ConsoleTexts {

// The program.
inline const QString Caption = QStringLiteral("Brim Vale Console");
// Written without the blanks of Caption, with the same stem as the settings file below.
inline const QString InstanceName = QStringLiteral("BrimvaleConsole");
inline const QString AlreadyRunning = QStringLiteral("Brim Vale Console is already running.");
inline const QString CreateMutexFailed = QStringLiteral("CreateMutex failed.");
// A bare name; the folder has to come from the code that opens it.
inline const QString IniFileName = QStringLiteral("BrimvaleConsole.ini");
// StartDesigner puts AppPath() directly in front of this name, so it carries neither folder nor
// separator.
inline const QString DesignerProgram = QStringLiteral("BrimvaleDesigner");
// NewProject passes this word where EditProject passes a script file. The designer has to
// recognise it, so it is not a caption that may be reworded or translated freely.
inline const QString NewProjectArgument = QStringLiteral("new");

// The main window.
inline const QString FileChanged =
    QStringLiteral("File has been changed. Changes will be lost and configuration reloaded.");
// The name takes the place of %1: "Backup" gives "Delete trigger Backup?". A new wording must keep
// the placeholder, since arg() without one leaves the text as it is and the name is lost.
inline const QString DeleteTrigger = QStringLiteral("Delete trigger %1?");
inline const QString DeleteGroup = QStringLiteral("Delete group %1 and all triggers in that group?");
inline const QString ColumnName = QStringLiteral("Name");
inline const QString ColumnStatus = QStringLiteral("Status");
inline const QString ColumnVersion = QStringLiteral("Version");
inline const QString UnknownVersion = QStringLiteral("?");
// The blanks belong to the separator: "Backup" and "Nightly copy" join to "Backup - Nightly copy".
inline const QString NameDescriptionSeparator = QStringLiteral(" - ");
inline const QString Settings = QStringLiteral("Settings");
inline const QString AddGroup = QStringLiteral("Add group");
inline const QString NewTrigger = QStringLiteral("New trigger");
inline const QString EditTrigger = QStringLiteral("Edit trigger");
// The caption of the command; DeleteTrigger above is the question and needs a name filled in.
inline const QString DeleteTriggerCommand = QStringLiteral("Delete trigger");
inline const QString MoveDown = QStringLiteral("Move down");
inline const QString MoveUp = QStringLiteral("Move up");
inline const QString ClearHistory = QStringLiteral("Clear history");
inline const QString RunningThreads = QStringLiteral("Running threads");
inline const QString Info = QStringLiteral("Info");
inline const QString EditProject = QStringLiteral("Edit project");
inline const QString NewProject = QStringLiteral("New project");
inline const QString History = QStringLiteral("History");
inline const QString ShowInFolder = QStringLiteral("Show in folder");
inline const QString Copy = QStringLiteral("Copy");
inline const QString Search = QStringLiteral("Search:");

// The About box of the console.
inline const QString ProductLine = QStringLiteral("Juxtorn Brim Vale Console");

// The trigger editors.
inline const QString NewCaption = QStringLiteral("New %1");
// With "Timer trigger" for %1 this reads "Edit Timer trigger".
inline const QString EditCaption = QStringLiteral("Edit %1");
inline const QString General = QStringLiteral("General");
inline const QString TriggerDescription = QStringLiteral("Trigger description");
inline const QString NameLabel = QStringLiteral("Name:");
inline const QString DescriptionLabel = QStringLiteral("Description:");
inline const QString CommentLabel = QStringLiteral("Comment:");
inline const QString Help = QStringLiteral("Help");
inline const QString Runtime = QStringLiteral("Runtime");
inline const QString RuntimeOptions = QStringLiteral("Runtime options");
inline const QString Enabled = QStringLiteral("Enabled");
inline const QString ProjectLabel = QStringLiteral("Project:");
inline const QString Browse = QStringLiteral("...");
inline const QString ProjectMenu = QStringLiteral(">");
inline const QString Error = QStringLiteral("Error");
inline const QString HostLabel = QStringLiteral("Host:");
inline const QString PortLabel = QStringLiteral("Port:");
inline const QString SenderLabel = QStringLiteral("Sender / username:");
inline const QString PasswordLabel = QStringLiteral("Password:");
inline const QString TlsLabel = QStringLiteral("TLS:");
// Positions count from 0: no TLS is 0, implicit 1, required 2 and explicit 3. Code that works with
// the position depends on this order, so a new mode belongs at the end.
inline const QStringList TlsModes = {QStringLiteral("No TLS support"), QStringLiteral("Implicit TLS"),
                                     QStringLiteral("Require TLS"), QStringLiteral("Explicit TLS")};
inline const QString ToLabel = QStringLiteral("To:");
inline const QString Authenticate = QStringLiteral("Authenticate");
inline const QString SendMailOnError = QStringLiteral("Send mail on error");
inline const QString Test = QStringLiteral("Test");
inline const QString Ok = QStringLiteral("OK");
inline const QString Cancel = QStringLiteral("Cancel");
inline const QString MobileAppTriggerCaption = QStringLiteral("Mobile app trigger");
inline const QString WaitForResult = QStringLiteral("Wait for result");
inline const QString TimerTriggerCaption = QStringLiteral("Timer trigger");
inline const QString Details = QStringLiteral("Details");
inline const QString IntervalLabel = QStringLiteral("Interval:");
// Serves for one and for several, so no plural form has to be chosen.
inline const QString Minutes = QStringLiteral("minute(s)");
inline const QString EveryDayAt = QStringLiteral("Every day at:");
// Monday is at position 0 and Sunday at 6, whereas QDate::dayOfWeek() counts from 1 to 7. A day
// from Qt therefore needs 1 taken off: Thursday is 4 there and 3 here.
inline const QStringList DayNames = {QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                                     QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                     QStringLiteral("Friday"),   QStringLiteral("Saturday"),
                                     QStringLiteral("Sunday")};
inline const QString Reset = QStringLiteral("Reset");
// Hours and minutes have two digits each, as the Qt time format "hh:mm" reads them.
inline const QString DefaultEveryDayTime = QStringLiteral("01:00");
// The same wording as NewTrigger, but a constant of its own, so that either can change alone.
inline const QString NewTriggerCaption = QStringLiteral("New trigger");
inline const QString NewTriggerDescription = QStringLiteral("Description");
inline const QString GroupCaption = QStringLiteral("Group");
inline const QString TestMailBody = QStringLiteral("Test error mail");
// In the syntax of Qt's file dialogs the pattern in parentheses selects the files and the words
// before it are only shown. A further filter would be added after ";;".
inline const QString ScriptFilter = QStringLiteral("Juxtorn script (*.juxscript)");

// Input checks.
inline const QString EnterName = QStringLiteral("Enter name.");
inline const QString EnterProject = QStringLiteral("Enter project.");
inline const QString InsertInterval = QStringLiteral("Insert interval");
inline const QString EnterNumber = QStringLiteral("Enter number.");
inline const QString NotValidName = QStringLiteral("This is not valid name.");
// Kept apart from NotValidName so that the user learns why a name that looks well formed is
// refused.
inline const QString ReservedName = QStringLiteral("This is not valid name because this is a reserved word.");
inline const QString TriggerExists = QStringLiteral("Trigger with this name already exists.");
// The wider form of TriggerExists, for a check in which the names of groups count as well.
inline const QString TriggerOrGroupExists = QStringLiteral("Trigger or group with this name already exists.");
inline const QString DuplicateComponent = QStringLiteral("A component named %1 already exists.");

// The execution history.
inline const QString ClearHistoryQuestion = QStringLiteral("Clear histoy for all triggers?");
inline const QString DeleteHistoryQuestion = QStringLiteral("Delete history?");
inline const QString SelectTwoItems = QStringLiteral("Select two history items.");
inline const QString StatusSuccess = QStringLiteral("Success");
inline const QString StatusRunning = QStringLiteral("Running");
inline const QString StatusErrors = QStringLiteral("Errors");
// One arg() call leaves a "%1" inside the inserted name alone; a second call chained to it would
// replace that too.
inline const QString HistoryCaption = QStringLiteral("History - %1");
inline const QString Refresh = QStringLiteral("Refresh");
inline const QString DeleteHistory = QStringLiteral("Delete history");
inline const QString ShowSuccessful = QStringLiteral("Show successful");
inline const QString ShowErrors = QStringLiteral("Show errors");
inline const QString SearchCommand = QStringLiteral("Search");
inline const QString Export = QStringLiteral("Export");
inline const QString CompareCommand = QStringLiteral("Compare");
inline const QString LimitTo = QStringLiteral(" Limit to:");
// These are texts, so a query needs them converted to numbers. The largest entry is still a limit
// and does not stand for "all".
inline const QStringList Limits = {QStringLiteral("10"),  QStringLiteral("50"),   QStringLiteral("100"),
                                   QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("1000000")};
// Positions run from 0 for the status to 4 for the lines; code that fills cells by number has to
// follow a change of order.
inline const QStringList RunColumns = {QStringLiteral("Status"), QStringLiteral("Note"), QStringLiteral("Started"),
                                       QStringLiteral("Finished"), QStringLiteral("Lines")};
inline const QString AllHistory = QStringLiteral("All history");
inline const QString TextFilesFilter = QStringLiteral("Txt Files (*.txt)");
// The dot is included, so the extension is appended as it stands: "log" becomes "log.txt".
inline const QString TextFileExtension = QStringLiteral(".txt");
// The prefixes of the older log form, by the digit that begins a line.
inline const QString PrefixSuccess = QStringLiteral("[Success] ");
// The four prefixes are padded to ten characters, here seven and three blanks, so that the log
// texts after them start in the same column in a fixed-width font. A new prefix should keep that
// width.
inline const QString PrefixError = QStringLiteral("[Error]   ");
inline const QString PrefixInfo = QStringLiteral("[Info]    ");
inline const QString PrefixRunning = QStringLiteral("[Running] ");

// The log comparison.
inline const QString CompareCaption = QStringLiteral("Compare");
// The blanks at both ends let labels and values be joined without more spacing: " Matches: ", 12,
// " Modifies: " and 3 give " Matches: 12 Modifies: 3".
inline const QString History1 = QStringLiteral(" History1: ");
inline const QString History2 = QStringLiteral(" History2: ");
inline const QString Matches = QStringLiteral(" Matches: ");
inline const QString Modifies = QStringLiteral(" Modifies: ");
inline const QString Adds = QStringLiteral(" Adds: ");
inline const QString Deletes = QStringLiteral(" Deletes: ");

// The line difference engine.
inline const QString DiffErrorChr = QStringLiteral("oops - error in RecursiveDiffChr()");
// Differs from the text above only in the routine it names, which tells a maintainer which of the
// two failed.
inline const QString DiffErrorInt = QStringLiteral("oops - error in RecursiveDiffInt()");
// Takes the offending index: 7 gives "Compare record index 7 out of range."
inline const QString CompareIndexOutOfRange = QStringLiteral("Compare record index %1 out of range.");

// The server's status panel and the channel of its heartbeat.
inline const QString ServerNotFound = QStringLiteral("Server not found.");
inline const QString InstallAndRun = QStringLiteral("Install and run the server");
inline const QString ServerNotRunning = QStringLiteral("Server not running.");
inline const QString RunServer = QStringLiteral("Run the server");
// Lies between the two other states: the server process is there, but it cannot be reached.
inline const QString NoConnection = QStringLiteral("Server running but no connection.");
inline const QString ServerRunning = QStringLiteral("Server is running.");
inline const QString ServerRunningWithErrors = QStringLiteral("Server is running. Errors were logged.");
inline const QString CheckErrors = QStringLiteral("Check errors");
inline const QString ActionHint = QStringLiteral("Click to show errors");
inline const QString ConfigurationChanged =
    QStringLiteral("Configuration has changed, restart server for changes to take effect.");
inline const QString RestartServer = QStringLiteral("Restart server");
// The name alone, without a folder, like DesignerProgram.
inline const QString ServerProgram = QStringLiteral("Brimvale");
// Two entries, so that each switch arrives as an argument of its own; joined in one string they
// would reach the program as a single argument.
inline const QStringList InstallArguments = {QStringLiteral("/install"), QStringLiteral("/silent")};
inline const QString PipeExists = QStringLiteral("Requested PIPE exists already.");
inline const QString CouldNotCreatePipe = QStringLiteral("Could not create PIPE.");

// The error-log window.
inline const QString ErrorsCaption = QStringLiteral("Errors.log");
inline const QString ClearErrors = QStringLiteral("Clear errors.log");
// The question that goes with the caption ClearErrors; a change of the file name concerns both,
// and ErrorsCaption too.
inline const QString ClearErrorsQuestion = QStringLiteral("Clear errors.log?");

// The running-threads window.
inline const QString RefreshNow = QStringLiteral("Refresh now");
// The period is spelt out in the text, so a timer with another interval needs this wording changed
// with it.
inline const QString AutoRefresh = QStringLiteral("Auto refresh every 5 seconds");
// The third heading belongs to the column for stopping a thread, not to a time as the second does.
inline const QStringList ThreadColumns = {QStringLiteral("Name"), QStringLiteral("Started"), QStringLiteral("Stop")};

// The server settings dialog.
inline const QString SettingsPage = QStringLiteral("Settings");
inline const QString PrinterLabel = QStringLiteral("Printer:");
inline const QString ImagesFolderLabel = QStringLiteral("Images folder:");
inline const QString TriggersHistory = QStringLiteral("Write history of the triggers file");
inline const QString HistoryDatabasePage = QStringLiteral("History database");
inline const QString DefaultConnectionType = QStringLiteral("Default (Absolute database)");
// The ampersand marks the letter that Alt reaches, here C. In a QLabel this needs a buddy widget.
// This label and the four below use C, H, D, U and P, and a new one should take a letter still
// free.
inline const QString ConnectionTypeLabel = QStringLiteral("&Connection Type:");
// Separate from HostLabel, which has no shortcut letter.
inline const QString HistoryHostLabel = QStringLiteral("&Host:");
inline const QString HistoryDatabaseLabel = QStringLiteral("&Database:");
inline const QString HistoryUserNameLabel = QStringLiteral("&Username:");
inline const QString HistoryPasswordLabel = QStringLiteral("&Password:");
// Ends in a blank because the reason is to follow directly.
inline const QString ErrorConnecting = QStringLiteral("Error connecting: ");
inline const QString NoHistoryTable = QStringLiteral("Cannot find table history in the database.");
inline const QString BadHistoryTable = QStringLiteral("Structure of the history table is not correct.");
inline const QString HistoryDatabaseOk = QStringLiteral("History database ok.");
// The quotes stand around the rejected input, so that blanks or an empty entry can be seen: "12x"
// gives '12x' is not a valid integer value.
inline const QString NotAValidInteger = QStringLiteral("'%1' is not a valid integer value");
// These are column names of the history table and not headings, so they must match the database
// and stay untranslated. LogCount is the one that ConsoleHistory::CheckTable adds to a table
// lacking it.
inline const QStringList HistoryColumns = {QStringLiteral("TriggerName"), QStringLiteral("Started"),
                                           QStringLiteral("Finished"),    QStringLiteral("Status"),
                                           QStringLiteral("Log"),         QStringLiteral("LogCount"),
                                           QStringLiteral("TriggerNote")};

} // namespace ConsoleTexts
