/*
 * Collects the wordings that actions put into check lines, run messages, errors and palette help,
 * so each is written once and reads the same wherever it is used. They come in three shapes:
 * finished texts, texts with markers such as %1 to be filled by QString::arg, and pieces with a
 * blank at an end to which a value is joined. The shape is part of the contract with the code
 * using a text: arg() on a text without a marker only logs a warning and drops the value. A few
 * constants are file names or protocol values instead of messages.
 */
#pragma once

#include <QString>

// The user-facing texts of the action classes, exactly as users and stored
// logs know them.
namespace ActionTexts {

// Results handed to another action
inline const QString ActionNotFound = QStringLiteral("Action %1 not found");
// Differs from ActionNotFound in the cause: here the named action exists but is of a kind that
// cannot take a result. For a name "Log1" it reads "Action Log1 cannot hold result".
inline const QString ActionCannotHoldResult = QStringLiteral("Action %1 cannot hold result");
// Ends in a blank and has no marker, so the node is joined on: with "/order/id" it reads "Cannot
// find XML node /order/id".
inline const QString CannotFindXmlNode = QStringLiteral("Cannot find XML node ");

// Validation lines
inline const QString DefineExpression = QStringLiteral("Define expression.");
// Check lines of this kind are whole sentences with a full stop and no marker. They name the
// setting that is empty but not the action, so that has to be told beside the text.
inline const QString DefinePattern = QStringLiteral("Define pattern.");
inline const QString DefineInput = QStringLiteral("Define input.");
// Close to DefineInput but a separate wording; using one for the other would change the line users
// see for an action.
inline const QString DefineInputString = QStringLiteral("Define input string.");
inline const QString DefineToken = QStringLiteral("Define token.");

// Run messages of conditions and branching
inline const QString True = QStringLiteral("true");
// The mixed case of True and False matters: in capitals the names would be replaced by the TRUE
// and FALSE macros wherever windows.h is included.
inline const QString False = QStringLiteral("false");
inline const QString SwitchValue = QStringLiteral("switch %1");
// Both outcomes are written out in full instead of being joined from True and False, so a change
// of wording has to be made in this text and the next.
inline const QString CaseReturnsTrue = QStringLiteral("case %1 returns true");
inline const QString CaseReturnsFalse = QStringLiteral("case %1 returns false");
inline const QString ElseFor = QStringLiteral("else for %1");
// The result follows the closing blank: joined with True it reads "Expression returns: true".
inline const QString ExpressionReturns = QStringLiteral("Expression returns: ");
inline const QString ElseMisplaced
    = QStringLiteral("Else can only be used after actions that return boolean or switch");
// States the same rule as ElseMisplaced from the side of the preceding action. If else may one day
// follow further kinds of action, ElseMisplaced, which lists them, has to be extended as well.
inline const QString ElseCheckMisplaced
    = QStringLiteral("Previous action is not action that else can follow.");

// Run messages of loops, break and leaving a script
inline const QString LoopStart = QStringLiteral("start");
// The marker takes a count. A loop whose condition is false at the start can be reported with 0,
// as "executed 0 times".
inline const QString LoopExecutedTimes = QStringLiteral("executed %1 times");
inline const QString BreakLoop = QStringLiteral("break %1");
// Lists the kinds of action that a break can leave, so a new kind of loop has to be added to this
// sentence too.
inline const QString BreakOutsideLoop = QStringLiteral(
    "Break can only be used in For loop action, While loop action or iterator actions");
inline const QString TokenizeExecuted = QStringLiteral("tokenize executed for %1 time");
inline const QString ExitFunction = QStringLiteral("exit function %1");
// Leaving the script needs no name, so unlike ExitFunction this text has no marker and must not be
// passed through arg().
inline const QString ExitScript = QStringLiteral("exit script");

// Groups, try blocks and functions
inline const QString Try = QStringLiteral("try");
inline const QString CatchMessage = QStringLiteral("catch %1");
// This text and the next two describe one order: try, then catch or finally, and finally also
// after catch. So try, catch, finally is accepted, while in try, finally, catch the last one is
// refused because it does not stand after a try.
inline const QString TryMisplaced = QStringLiteral("Only Catch or Finally can be placed after Try");
inline const QString CatchMisplaced = QStringLiteral("Catch can only be used after Try");
inline const QString FinallyMisplaced = QStringLiteral("Finally can only be used after Try or Catch");
// The three check texts look at the neighbour on one side only: a try is judged by the action
// after it, a catch or finally by the one before it.
inline const QString TryCheckMisplaced = QStringLiteral("Next action is not catch or finally.");
inline const QString CatchCheckMisplaced = QStringLiteral("Previous action is not try.");
inline const QString FinallyCheckMisplaced = QStringLiteral("Previous action is not try or catch.");
inline const QString ParametersDoNotMatch = QStringLiteral("Parameters do not match.");
// The second marker takes the whole argument list as one text: "Add" and "1, 2" give "Call Add(1,
// 2)". The brackets are already here and stay even when the list is empty.
inline const QString CallFunction = QStringLiteral("Call %1(%2)");
// No message is fixed for a call without a function; it reads like the
// other missing settings.
inline const QString DefineFunction = QStringLiteral("Define function.");

// Variables, expressions and operations
inline const QString ValueIsNow = QStringLiteral("value is now %1");
// The target comes first and its value second: "Total" and "12" give "Total is now 12". ValueIsNow
// is the form without a target.
inline const QString TargetIsNow = QStringLiteral("%1 is now %2");
inline const QString ExpressionText = QStringLiteral("expression %1");
// The misspelling is the one users' logs know.
inline const QString ExpressionTextNotFound = QStringLiteral("cxpression %1");
inline const QString OperationReturns = QStringLiteral("operation returns %1");
inline const QString DefineVariable = QStringLiteral("Define variable.");

// Database actions
inline const QString DefineTableName = QStringLiteral("Define table name.");
inline const QString DefineSQL = QStringLiteral("Define SQL.");
// The closing blank expects the thing that was to be read to be joined on. DatasetNotActive below
// is the finished form for when there is nothing to name.
inline const QString DatasetNotActiveToRead = QStringLiteral("Dataset not active to read ");
inline const QString DatasetNotActive = QStringLiteral("Dataset not active");
inline const QString FieldNotFound = QStringLiteral("Field %1 not found");
inline const QString ErrorInQuery = QStringLiteral("error in query %1");
// A query that ran but found nothing has a text of its own, apart from ErrorInQuery, so that an
// empty result does not read like a failure.
inline const QString QueryReturnsNoRows = QStringLiteral("query %1 returns no rows");
inline const QString QueryReturnsRows = QStringLiteral("query %1 returns rows");
// The condition is set in brackets: "Id = 5" gives "not found (Id = 5)". A condition with a
// percent sign, such as LIKE '%12', survives a single arg() call, because inserted text is not
// searched again in that call.
inline const QString NotFoundCondition = QStringLiteral("not found (%1)");
inline const QString RecordFoundCondition = QStringLiteral("record found (%1)");
inline const QString ExecuteChilds = QStringLiteral("execute childs");
// No blank follows the colon, so the code that adds the statement has to supply its own blank or
// line break.
inline const QString DebugSql = QStringLiteral("SQL:");
// Names that reach SQL are the database's own; a name it does not know is
// refused before any statement is built.
inline const QString UnknownTable = QStringLiteral("Table \"%1\" does not exist in the database.");
// The column is %1 and the table %2, although %1 is the table in UnknownTable. "Qty" and "Orders"
// give: Column "Qty" does not exist in table "Orders".
inline const QString UnknownColumn = QStringLiteral("Column \"%1\" does not exist in table \"%2\".");

// Database statement and change actions
inline const QString ExecuteAffectedRows = QStringLiteral("execute affected %1 row(s)");
// The "(s)" lets one text serve any number, including 0 for a statement that ran without touching
// a row.
inline const QString EmptyTable = QStringLiteral("empty table %1");
inline const QString RecordInserted = QStringLiteral("record inserted");
inline const QString RecordUpdated = QStringLiteral("record updated");
inline const QString RecordDeleted = QStringLiteral("record deleted");
inline const QString DatabaseClosed = QStringLiteral("database %1 closed");
// Tells apart a statement that succeeded but matched no row from one that changed something, which
// is reported by RecordUpdated.
inline const QString NoRecordUpdated = QStringLiteral("No record updated");
inline const QString NoRecordDeleted = QStringLiteral("No record deleted");
// Blanks on both ends let it stand between other pieces. An error text, this, "Qty",
// SetFieldValueTo and "abc" join into "... at SetFieldValue Qty to abc".
inline const QString AtSetFieldValue = QStringLiteral(" at SetFieldValue ");
inline const QString SetFieldValueTo = QStringLiteral(" to ");
inline const QString CannotFindField = QStringLiteral("Cannot find field ");
inline const QString DebugFields = QStringLiteral("Fields:");
// This and the next three texts carry neither colon nor blank, so any separation between them has
// to come from the code that lays them out.
inline const QString DebugField = QStringLiteral("Field");
inline const QString DebugOldValue = QStringLiteral("Old value");
inline const QString DebugNewValue = QStringLiteral("New value");
inline const QString DebugValueFrom = QStringLiteral("Value from");
// Rows are written through statements on the server kinds' Qt SQL
// connections; another kind of connection cannot take them.
inline const QString RowsNeedServerKind
    = QStringLiteral("Database \"%1\" cannot change rows: its connection is not an SQL server kind.");

// Response and request line actions
inline const QString NoRequestOnTheProject = QStringLiteral("No request on the project");
inline const QString CustomResponseSet = QStringLiteral("custom response set");
inline const QString LineAddedToResponse = QStringLiteral("line added to the response");
inline const QString ClearResponse = QStringLiteral("clear response");
// Request lines exist only for a save request, so the text reports the wrong kind of request and
// not an empty one.
inline const QString RequestLinesNotSave
    = QStringLiteral("cannot use request lines if request is other than Save");
inline const QString IterationForLine = QStringLiteral("iteration for line %1");
inline const QString NoIterationJustExecute = QStringLiteral("no iteration just execute");
// Begins with a blank because it is joined behind a name: "Lines" gives "Lines does not exist in
// request."
inline const QString DoesNotExistInRequest = QStringLiteral(" does not exist in request.");
inline const QString LineInRequestIsNil = QStringLiteral("Line in request action %1 is nil");

// Table and search for mobile app
inline const QString RequestIsNotATable = QStringLiteral("request is not a table");
inline const QString RequestIsNotASearch = QStringLiteral("request is not a search");
inline const QString LinesSentToClient = QStringLiteral("%1 lines sent to the client");

// Help texts of the palette
inline const QString HelpIf = QStringLiteral(
    "Use if action to test expression. If expression returns true, child actions will be executed");
// The palette keeps a help text in the Help field of the class's entry, which stays empty until
// the class is registered.
inline const QString HelpRegEx
    = QStringLiteral("Regular expression. If it matches, child actions will be executed");
inline const QString HelpCompare = QStringLiteral(
    "Use compare action to compare two values. If compare returns true, child actions will be executed");
inline const QString HelpSwitch
    = QStringLiteral("Calculate expression and execute one of the case actions");
inline const QString HelpCase = QStringLiteral(
    "Case result of an expression equals to result of a switch expression child actions are executed");
// Speaks of the if action alone, while ElseMisplaced also names switch and any action that returns
// a boolean.
inline const QString HelpElse = QStringLiteral(
    "Use else action with if action. If expression in if action return false, else action will execute all child actions");
inline const QString HelpWhileLoop
    = QStringLiteral("Executes child actions while expression returns true");
inline const QString HelpBreak = QStringLiteral("Break loops with this action");
inline const QString HelpTokenize = QStringLiteral("Tokenize string");
inline const QString HelpExit = QStringLiteral("Exit script or function");
inline const QString HelpAbort = QStringLiteral("Abort execution of the script");
// Abort and stop both end the script; what sets them apart is that the user sees a stop as an
// error. The two help texts have to keep that difference visible.
inline const QString HelpStop
    = QStringLiteral("Stop execution of the script. User will see it as an error.");

inline const QString HelpGroup = QStringLiteral("Group actions");
inline const QString HelpTry = QStringLiteral(
    "Catch exceptions with try/catch or make sure something is always executed even in the event of exception with try/finally");
inline const QString HelpCatch = QStringLiteral("Catch will execute if there was exception in try block");
inline const QString HelpFinally
    = QStringLiteral("Always execute actions under Finally even when there was an exception");
// Tells the user that the child actions are passed over when the script merely reaches the
// function, and run only through a call.
inline const QString HelpFunction = QStringLiteral(
    "Actions under this action will only be executed when called with call function action");
inline const QString HelpCallFunction = QStringLiteral("Call function");
inline const QString HelpVariable = QStringLiteral("Define the variable for the script");
inline const QString HelpExpression = QStringLiteral("Execute expression and assign result to the variable");
inline const QString HelpIsNull = QStringLiteral("Checks if field from database action is null");
inline const QString HelpOperation = QStringLiteral("Execute operation and assign result to the variable");


inline const QString HelpDbTable = QStringLiteral("For every record in table execute child actions");
inline const QString HelpDbSearch
    = QStringLiteral("For every record that search returns execute child actions");
inline const QString HelpDbSelect
    = QStringLiteral("For every record that select query returns execute child actions");
// Explains why a script would close a database at all: connection parameters take effect when it
// is opened again, not while it is open.
inline const QString HelpDbCloseDatabase
    = QStringLiteral("Close database so that it will be reopened with different parameters");
// The misspelling is the one users know from the palette.
inline const QString HelpDbExecute
    = QStringLiteral("Execute query that does not retun dataset on a database");
inline const QString HelpDbEmptyTable = QStringLiteral("Empty table");
inline const QString HelpDbInsert = QStringLiteral("Insert record into database");
inline const QString HelpDbUpdate = QStringLiteral("Update record on a database");
inline const QString HelpDbDelete = QStringLiteral("Delete record on a database");
inline const QString HelpAddToResponse = QStringLiteral("Add a line of values to the response");
inline const QString HelpClearResponse = QStringLiteral("Clear response");
inline const QString HelpRequestLines
    = QStringLiteral("Execute child actions for every line in the request");
inline const QString HelpTableToMobileApp = QStringLiteral(
    "If a request from a client is a table, this action will return table data to the client");
inline const QString HelpSearchForMobileApp = QStringLiteral(
    "If a request from a client is a search, this action will execute a search and return data to the client");

// File and folder actions
inline const QString DefineSource = QStringLiteral("Define source.");
inline const QString DefineDestination = QStringLiteral("Define destination.");
inline const QString DefineFilename = QStringLiteral("Define filename.");
inline const QString DefineFolder = QStringLiteral("Define folder.");
inline const QString FilesFound = QStringLiteral("found %1 files");
inline const QString FilesExecutedFor = QStringLiteral("executed for %1");
// The part comes first and the file second: "extension" and "a.txt" give "extract extension from
// a.txt".
inline const QString ExtractPartFrom = QStringLiteral("extract %1 from %2");
inline const QString FileExistsLine = QStringLiteral("file %1 exists");
// Existing and absent files are both regular answers of a check, so each has a full text; the
// folder pair below follows the same pattern.
inline const QString FileMissingLine = QStringLiteral("file %1 does not exist");
inline const QString FolderExistsLine = QStringLiteral("folder %1 exists");
inline const QString FolderMissingLine = QStringLiteral("folder %1 does not exist");
inline const QString CannotCreateFolder = QStringLiteral("Cannot create folder %1");
inline const QString FolderCreated = QStringLiteral("folder %1 created");
// Give both paths to one arg() call. With chained calls a source path that contains "%1" would
// catch the second value, and the %2 would stay in the message.
inline const QString CopiedFromTo = QStringLiteral("copied from %1 to %2");
inline const QString NotCopiedTo = QStringLiteral("%1 not copied to %2");
inline const QString DeletedFile = QStringLiteral("deleted %1");
inline const QString HelpFiles
    = QStringLiteral("For every file in source folder that fits mask execute child actions");
inline const QString HelpExtractFilePart
    = QStringLiteral("Extract drive, path, filename, or extension for given file name");
inline const QString HelpFileExists = QStringLiteral("Check if file exists");
inline const QString HelpFolderExists = QStringLiteral("Check if folder exists");
inline const QString HelpCreateFolder = QStringLiteral("Create folder");
inline const QString HelpCopyFile = QStringLiteral("Copy a selected file to the selected destination");
inline const QString HelpDeleteFile = QStringLiteral("Delete selected file");

// Ini, settings file, text file, log and read-key actions
inline const QString DefineSection = QStringLiteral("Define section.");
inline const QString DefineKey = QStringLiteral("Define key.");
inline const QString DefineValue = QStringLiteral("Define value.");
inline const QString DefineText = QStringLiteral("Define text.");
inline const QString DefineWhatToLog = QStringLiteral("Define what to log.");
inline const QString DefineValues = QStringLiteral("Define values.");
inline const QString ReadIniReturns = QStringLiteral("read ini returns %1");
inline const QString WriteToIni = QStringLiteral("write %1 to ini");
inline const QString SettingsFileDoesNotExist = QStringLiteral("Settings file %1 does not exist");
inline const QString LoadedSettingsFrom = QStringLiteral("loaded settings from %1");
// The plus sign is ordinary text between the two values and not an operator: "a.txt" and "b" give
// "write to a.txt + b".
inline const QString WriteToFile = QStringLiteral("write to %1 + %2");
inline const QString ReadFile = QStringLiteral("read file");
inline const QString IterationForFileLine = QStringLiteral("Iteration for line %1");
// The marker takes the index that was asked for, so the message shows the offending number itself,
// as in "List index out of bounds (7)".
inline const QString ListIndexOutOfBounds = QStringLiteral("List index out of bounds (%1)");
inline const QString ReadKeyReturns = QStringLiteral("read key %1 returns %2");
// The file comes first and the reason after the colon, so the cause of a refused open is kept.
// CannotWriteFile has the same order.
inline const QString CannotOpenFile = QStringLiteral("Cannot open file %1: %2");
inline const QString CannotWriteFile = QStringLiteral("Cannot write file %1: %2");
inline const QString HelpReadIni = QStringLiteral("Read value from the ini file");
inline const QString HelpWriteIni = QStringLiteral("Write value to the ini file");
inline const QString HelpSettingsFile = QStringLiteral("Read settings file");
inline const QString HelpWriteToFile = QStringLiteral("Write to text file");
inline const QString HelpReadFromFile = QStringLiteral("Read from text file");
inline const QString HelpLog = QStringLiteral("Log some value");
inline const QString HelpReadKey = QStringLiteral("Read the key value");

// XML object and XML document actions
inline const QString XmlLoadFromTemplate = QStringLiteral("load from template");
inline const QString XmlEmpty = QStringLiteral("empty XML");
inline const QString XmlLoadFrom = QStringLiteral("load from %1");
// The path is joined behind the blank. The JSON section has a constant with the same words, so
// rewording one leaves the other as it is.
inline const QString XmlCannotFindPath = QStringLiteral("Cannot find path ");
inline const QString XmlNoDocument = QStringLiteral("Action %1 has no XML document");
// Here the document may exist while no node has been chosen in it; XmlNoDocument above covers the
// case before that, where there is nothing to choose from.
inline const QString XmlNoCurrentNode = QStringLiteral("Action %1 has no current node");
// The node of a pass belongs to the document its object action built; a
// new run of that action has freed it.
inline const QString XmlNodeGone
    = QStringLiteral("Action %1 has no current node: %2 has built its XML document again");
// The first marker is the action that asks and the second the beginning of the path it looked for.
// The path stands without quotes, so an empty one leaves the sentence ending in a blank.
inline const QString XmlNoParentIterator
    = QStringLiteral("Action %1 has no enclosing XML iterator whose path starts %2");
inline const QString XmlAddNode = QStringLiteral("add node %1");
// The attribute name precedes its value: "id" and "5" give "attribute id to 5". XmlNodeTo does the
// same for the text of a node.
inline const QString XmlAttributeTo = QStringLiteral("attribute %1 to %2");
inline const QString XmlNodeTo = QStringLiteral("node %1 to %2");
inline const QString HelpXmlObject = QStringLiteral("Represent a XML object where you can read from or write to");
inline const QString HelpXmlRead = QStringLiteral("Read values from XML object");
inline const QString HelpXmlIterator = QStringLiteral("Iterate trough XML nodes");
inline const QString HelpXmlWrite = QStringLiteral("Write values to XML object");

// JSON object and JSON document actions
inline const QString JsonLoadFromTemplate = QStringLiteral("load from template");
inline const QString JsonEmpty = QStringLiteral("empty JSON");
inline const QString JsonLoadFrom = QStringLiteral("load from %1");
inline const QString JsonCannotFindPath = QStringLiteral("Cannot find path ");
inline const QString JsonCannotFindNode = QStringLiteral("Cannot find node ");
// Starts with a blank and follows a name, whereas JsonCannotFindNode ends with one and goes before
// it. For "id" the two read "id is not a JSON pair" and "Cannot find node id".
inline const QString JsonIsNotAPair = QStringLiteral(" is not a JSON pair");
inline const QString JsonCannotWrite = QStringLiteral("Cannot write json");
inline const QString JsonAddObject = QStringLiteral("add object %1");
inline const QString JsonAddArray = QStringLiteral("add array %1");
inline const QString JsonValueTo = QStringLiteral("%1 to %2");
// A null has no value to put into a second marker, so it has its own text. An empty string written
// through JsonValueTo leaves nothing after "to" and can thus be told from a null.
inline const QString JsonToNull = QStringLiteral("%1 to null");
// The slash matters to path walking as NextPathPart does it: without one it returns an empty name
// and leaves the path as it was, so no step could be taken.
inline const QString JsonPathWithoutSlash = QStringLiteral("JSON path %1 does not start with \"/\"");
inline const QString JsonNoDocument = QStringLiteral("Action %1 has no JSON document");
inline const QString JsonNoCurrentElement = QStringLiteral("Action %1 has no current element");
// The element of a pass belongs to the document its object action built;
// a new run of that action has freed it.
inline const QString JsonElementGone
    = QStringLiteral("Action %1 has no current element: %2 has built its JSON document again");
inline const QString HelpJsonObject
    = QStringLiteral("Represent a JSON object where you can read from or write to");
inline const QString HelpJsonRead = QStringLiteral("Read values from JSON and assign values to variables");
inline const QString HelpJsonIterator = QStringLiteral("Iterate trough JSON nodes");
inline const QString HelpJsonWrite = QStringLiteral("Write values to JSON object");

// Calling another script, lock and kill task
inline const QString HelpCallScript = QStringLiteral("Execute another script");
inline const QString HelpLock = QStringLiteral(
    "Execute child actions in locked mode. With lock id you control which threads are locked.");
inline const QString HelpKillTask = QStringLiteral("Kill taks with this name");
inline const QString CallScript = QStringLiteral("call %1");
// Scripts can call scripts, even in a circle. The text belongs to a limit on the depth of such
// calls, without which a circle would run until the stack is used up.
inline const QString CallsNestedTooDeeply = QStringLiteral("Script calls are nested too deeply");
inline const QString LockOn = QStringLiteral("lock on %1");
// Named locks are not re-entrant: AcquireNamedLock refuses even the run that holds the name, so
// waiting for it there would not end. HoldsNamedLock is what lets this case be told from a lock
// held by another run.
inline const QString LockAlreadyHeld = QStringLiteral("Lock %1 is already held by this script");
inline const QString KillTask = QStringLiteral("kill task %1");
inline const QString DefineTaskName = QStringLiteral("Define task name.");

// HTTP and TCP client actions
inline const QString HelpHttp = QStringLiteral("Http request");
// The same word as the caption of TTcpIpAction in the palette, but a separate text: changing the
// help here leaves the caption, and with it the key, untouched.
inline const QString HelpTcpIp = QStringLiteral("TcpIp");
inline const QString DefineUrl = QStringLiteral("Define url.");
inline const QString DefineHost = QStringLiteral("Define host.");
inline const QString HttpMockupFor = QStringLiteral("http mockup for %1");
inline const QString HttpOkFor = QStringLiteral("http ok for %1");
inline const QString HttpErrorOnUrl = QStringLiteral("error on url %1");
// Takes the code, while HttpErrorOnUrl takes the address; neither text has room for both.
inline const QString HttpErrorCode = QStringLiteral("Error %1");
inline const QString TcpIpOkFor = QStringLiteral("TcpIp ok for %1");

// Accounting service connector actions
inline const QString HelpFortnoxObject = QStringLiteral("Fortnox object");
inline const QString HelpFortnoxSave = QStringLiteral("Save Fortnox object");
inline const QString FortnoxReadWith = QStringLiteral("read from Fortnox with %1");
// Reading, adding and updating each have their own wording with the command as the marker, so a
// run log shows which kind of access was made even when the commands look alike.
inline const QString FortnoxAddWith = QStringLiteral("add to Fortnox with command %1");
inline const QString FortnoxUpdateWith = QStringLiteral("update on Fortnox with command %1");
inline const QString FortnoxUnknownObjectType = QStringLiteral("Unknown ObjectType");

// FTP actions
inline const QString HelpFtpFiles
    = QStringLiteral("For every file in FTP direcotry that fits mask execute child actions");
inline const QString HelpFtpDownload = QStringLiteral("Download selected file from the FTP to the destination");
inline const QString HelpFtpUpload = QStringLiteral("Upload selected file to the FTP");
inline const QString HelpFtpDelete = QStringLiteral("Delete file from ftp");
inline const QString FtpDefineUsername = QStringLiteral("Define username.");
inline const QString FtpDefinePassword = QStringLiteral("Define password.");
// The source is the first marker and the destination the second, for downloads as well as uploads.
// The remote file is therefore %1 here and the local one is %1 in FtpUploadedTo.
inline const QString FtpDownloadedTo = QStringLiteral("%1 downloaded to %2");
inline const QString FtpUploadedTo = QStringLiteral("%1 uploaded to %2");
inline const QString FtpDeleted = QStringLiteral("%1 deleted");
// Not a message but a value in the form of a browser's User-Agent header. Servers may choose their
// answer by it, so a change here can change what comes back.
inline const QString HttpUserAgent
    = QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");

// Command line, JavaScript and label printing actions
inline const QString HelpCmd = QStringLiteral("Execute command line");
inline const QString DefineCommand = QStringLiteral("Define command.");
inline const QString ExecuteCommand = QStringLiteral("execute %1");
// Has the same words as HttpErrorCode but belongs to the command line, so the two can be reworded
// independently.
inline const QString CommandError = QStringLiteral("Error %1");
inline const QString CaptureBufferFull = QStringLiteral("DSiExecuteAndCapture: Buffer full!");
// A waited command whose program cannot start fails with the system's reason.
inline const QString CannotExecute = QStringLiteral("Cannot execute %1: %2");
inline const QString HelpJavaScript = QStringLiteral("Execute JavaScript and assign result to the action");
inline const QString JavaScriptReturns = QStringLiteral("JavaScript returns %1");
inline const QString JavaScriptWithoutApplication
    = QStringLiteral("JavaScript cannot run in a program without an application object");
inline const QString HelpNiceLabel = QStringLiteral("Print labels with Nice Label");
inline const QString HelpDymoLabel = QStringLiteral("Print labels with Dymo");
// A bare file name without a folder; the folder it is opened in has to be added, or the current
// directory of the process decides.
inline const QString ConnectToNiceFile = QStringLiteral("ConnectToNice.txt");
inline const QString LabelDoesNotExist = QStringLiteral("Label %1 does not exist");
// The engine answered no label for a file that exists.
inline const QString CannotOpenLabel = QStringLiteral("Cannot open label %1");
// The value comes first and the variable second, the reverse of TargetIsNow: "12" and "Qty" give
// "assign 12 to NiceLabel variable Qty".
inline const QString AssignNiceVariable = QStringLiteral("assign %1 to NiceLabel variable %2");
// The misspelling is the one users' logs know.
inline const QString NiceVariableMissing = QStringLiteral("variable %1 does not exists");
inline const QString PreviewLabel = QStringLiteral("preview %1 to %2");
// Written so that it can stand where a printer name would: in PrintDymoLabel as %2 it gives "print
// a.label to default printer (2 copies)".
inline const QString DefaultPrinter = QStringLiteral("default printer");
// The third marker is the port here but the number of copies in PrintDymoLabel. "a.lbl", "P1",
// "USB" and 2 give "print a.lbl to P1 (USB port, 2 copies)", so an argument list cannot be carried
// over from one text to the other.
inline const QString PrintNiceLabel = QStringLiteral("print %1 to %2 (%3 port, %4 copies)");
inline const QString PrintDymoLabel = QStringLiteral("print %1 to %2 (%3 copies)");
// The quotes make an empty or blank value visible: an empty text gives "'' is not a valid integer
// value".
inline const QString NotAValidInteger = QStringLiteral("'%1' is not a valid integer value");

// Spreadsheet actions
// The misspelling is the one users know from the palette.
inline const QString HelpExcelObject = QStringLiteral(
    "Represent an Excel object where you can read from or even write write to. It is saved when parent action is finished.");
inline const QString HelpExcelRead = QStringLiteral("Read values from Excel object");
inline const QString HelpExcelWrite = QStringLiteral("Write values to Excel object");
inline const QString ExcelOpen = QStringLiteral("Open Excel %1");
inline const QString ExcelCreate = QStringLiteral("Create Excel %1");
// The column stands before the row, unlike the usual row and column order of many cell interfaces.
// "5", "Data", 2 and 7 give "Write 5 to sheet Data col 2 row 7".
inline const QString ExcelWrite = QStringLiteral("Write %1 to sheet %2 col %3 row %4");
inline const QString ExcelObjectNotSet = QStringLiteral("Excel object not set");

// Image, encoding and pause actions
inline const QString HelpQRCode = QStringLiteral("Create QR code and save image to file");
inline const QString HelpResizeImage = QStringLiteral("Resize image");
inline const QString HelpBase64Encode = QStringLiteral("Convert file to base 64");
inline const QString HelpSleep = QStringLiteral("Sleep");
// Reports that nothing had to be done, so an unchanged image can be told in the log from one that
// ImageResized reports.
inline const QString ImageSizeOk = QStringLiteral("image size is ok");
inline const QString ImageResized = QStringLiteral("image resized");
inline const QString EncodedToBase64 = QStringLiteral("%1 encoded to base64");
// The unit is fixed in the text, so the number has to be in milliseconds: one and a half seconds
// is passed as 1500 and reads "sleep 1500 ms".
inline const QString SleepMs = QStringLiteral("sleep %1 ms");
// No image reader handles the file's extension.
inline const QString UnsupportedImageFormat = QStringLiteral("Unsupported image format: %1");
// The reason follows the colon. It differs from UnsupportedImageFormat, which is about the
// extension and not about the contents of a particular file.
inline const QString CannotReadImage = QStringLiteral("Cannot read image %1: %2");

// Mail and SMS actions
inline const QString HelpSendMail = QStringLiteral("Send mail");
inline const QString HelpSendSms = QStringLiteral("Send SMS");
inline const QString DefineSender = QStringLiteral("Define sender.");
inline const QString DefineSendTo = QStringLiteral("Define send to.");
inline const QString DefineSubject = QStringLiteral("Define subject.");
inline const QString DefineBody = QStringLiteral("Define body.");
inline const QString DefineNumber = QStringLiteral("Define number.");
inline const QString MailAgent = QStringLiteral("Brim vale");
// General on purpose of its shape: whatever was not found, such as a file name, is joined behind
// the blank.
inline const QString MailCannotFind = QStringLiteral("Cannot find ");
inline const QString MailSentTo = QStringLiteral("mail sent to %1");
// The labels from here to Subject end in a colon and a blank, so a value can follow directly:
// "Sender: " and "a" give "Sender: a". MailDebugMsg has no such blank and needs a separator of its
// own.
inline const QString MailDebugSender = QStringLiteral("Sender: ");
inline const QString MailDebugSendTo = QStringLiteral("SendTo: ");
inline const QString MailDebugCc = QStringLiteral("Cc: ");
inline const QString MailDebugBcc = QStringLiteral("Bcc: ");
inline const QString MailDebugSubject = QStringLiteral("Subject: ");
inline const QString MailDebugMsg = QStringLiteral("Msg:");
// GSM limits a sender written in letters to 11 characters. This one has 7; a longer replacement
// should be checked against that limit.
inline const QString SmsDefaultSender = QStringLiteral("VazaVIV");
inline const QString SmsSentTo = QStringLiteral("SMS sent to ");
inline const QString SmsUnknownError = QStringLiteral("Unknown error sending sms: ");
// The code is %1 and the explanation %2. SmsUnknownError is the form for an answer that is not
// broken down like that, with the raw detail joined behind its blank.
inline const QString SmsErrorCode = QStringLiteral("error code %1 with message %2");
inline const QString SmsReceiverDesc = QStringLiteral("Juxtorn");
// Points at the configuration and not at the script, which spares the user a search through the
// action's own settings.
inline const QString SmsGatewayNotConfigured = QStringLiteral("SMS gateway address is not configured");

// Client file transfer actions
inline const QString HelpSaveImage = QStringLiteral("Save image sent from the client");
inline const QString HelpSendFile = QStringLiteral("Send file to the client");
inline const QString HelpOpenDialog
    = QStringLiteral("Open dialog. Only for designer. When executed on the server it is just skipped.");
inline const QString ImageSavedTo = QStringLiteral("Image saved to %1");
// Reports that the request came without content, so there is nothing to write; this is a different
// case from a file that could not be written.
inline const QString NoRequestBodyToSave = QStringLiteral("There is no request body to save");
// A name with a ".." segment could leave the folder it names.
inline const QString ParentFolderInFileName = QStringLiteral("File name %1 must not contain \"..\"");

// Cloud database storage actions
inline const QString HelpCdsTable = QStringLiteral("For every record in CDS table execute child actions");
inline const QString HelpCdsContains
    = QStringLiteral("For every record in CDS that contains key values execute child actions");
inline const QString HelpCdsEqual
    = QStringLiteral("For every record in CDS where key values match execute child actions");
// Together with HelpCdsContains and HelpCdsEqual this separates three searches by how key values
// are compared: contained, equal or not equal.
inline const QString HelpCdsNotEqual
    = QStringLiteral("For every record in CDS where key values not equal to values execute child actions");
inline const QString HelpCdsDistinct = QStringLiteral("For every distinct record in CDS execute child actions");
inline const QString HelpCdsFind = QStringLiteral("Find record on CDS");
inline const QString HelpCdsMax = QStringLiteral("Return MAX value of the selected field");
inline const QString HelpCdsAdd = QStringLiteral("Add record on CDS");
inline const QString HelpCdsUpdate = QStringLiteral("Update record on CDS");
inline const QString HelpCdsDelete = QStringLiteral("Delete record on CDS");
// The id identifies the record of the current pass, so a log with several passes shows which
// record each group of child messages belongs to.
inline const QString CdsIterationForUniqueId = QStringLiteral("iteration for unique id %1");
inline const QString CdsFoundUniqueId = QStringLiteral("found unique id %1");
inline const QString CdsExecuteForNotFound = QStringLiteral("execute for not found");
inline const QString CdsNotFound = QStringLiteral("not found");
inline const QString CdsAdded = QStringLiteral("added");
inline const QString CdsUpdatedUniqueId = QStringLiteral("updated unique id %1");
inline const QString CdsDeleted = QStringLiteral("deleted");
inline const QString CdsCannotCalculate = QStringLiteral("%1 cannot calculate %2");
// Gives an empty value a visible form; printed as it is, it would leave a gap in the line that
// looks like a cut-off message.
inline const QString CdsEmptyValue = QStringLiteral("(empty)");
inline const QString CdsRowDeleted = QStringLiteral("Row Successfully deleted");
inline const QString CdsAuthenticationFailed = QStringLiteral("Authentication Failed");
inline const QString CdsCannotGetTables = QStringLiteral("Cannot get tables for the CDS");
inline const QString CdsCannotGetFields = QStringLiteral("Cannot get fields for the CDS table");
// An answer without the element or key that carries its outcome.
inline const QString CdsInvalidAnswer = QStringLiteral("Invalid answer of the cloud database storage");

// Report action
inline const QString HelpReport = QStringLiteral("Creates report and saves it to pdf file");
inline const QString DefinePrinter = QStringLiteral("Define printer.");
inline const QString DefinePdfFilename = QStringLiteral("Define pdf filename.");
// This text and the next two end in a blank for the name of the query, database or variable:
// "Orders" gives "Cannot open query Orders".
inline const QString ReportCannotOpenQuery = QStringLiteral("Cannot open query ");
inline const QString ReportCannotOpenDatabase = QStringLiteral("Cannot open database ");
inline const QString ReportCannotReadVariable = QStringLiteral("Cannot read variable ");
// The action's run is not part of this build yet.
inline const QString ReportStartPrint = QStringLiteral("start print");
inline const QString ReportSentToPrinter = QStringLiteral("send report to the printer %1");
inline const QString ReportCreated = QStringLiteral("create report %1");
inline const QString ReportError = QStringLiteral("error");
// A file name and not a message, again without a folder, so the place of the file depends on the
// path put before it.
inline const QString ReportErrorsFile = QStringLiteral("errors.txt");

// Shop and product catalogue actions
inline const QString HelpOpenCartObject = QStringLiteral("Opencart object");
inline const QString HelpOpenCartSave = QStringLiteral("Save Opencart object");
inline const QString HelpSystembolagetObject = QStringLiteral("Systembolaget object");
inline const QString OpenCartUnknownObjectType = QStringLiteral("Unknown ObjectType");
inline const QString OpenCartGet = QStringLiteral("opencart get with command %1");
inline const QString OpenCartDeleted = QStringLiteral("deleted %1");
inline const QString OpenCartAddedArticle = QStringLiteral("added new article %1");
// Adding and updating have separate texts for articles and for manufacturers, so the log tells
// whether a save created something new or changed what was there.
inline const QString OpenCartUpdatedArticle = QStringLiteral("updated article %1");
inline const QString OpenCartAddedManufacturer = QStringLiteral("added new manufacturer %1");
inline const QString OpenCartUpdatedManufacturer = QStringLiteral("updated manufacturer %1");
inline const QString OpenCartOrderDiffReported = QStringLiteral("order diff reported");
// A save needs the object action whose document it sends.
inline const QString OpenCartNoObject = QStringLiteral("Define Opencart object.");
// A successful add answer without the new object's id.
inline const QString OpenCartAnswerLacks = QStringLiteral("The shop's answer holds no \"%1\"");
// The marker takes the command of the request, in the same pattern as OpenCartGet, so both
// services can be followed in a log alike.
inline const QString SystembolagetGet = QStringLiteral("systembolaget get with command %1");

// Workforce service action
inline const QString HelpFlexForce = QStringLiteral("Call FlexForce functions");
inline const QString FlexForceIteration = QStringLiteral("Iteration for record %1");
inline const QString FlexForceUnknownFunction = QStringLiteral("Unknown function to call");
// The name of the variable is joined behind the blank; the neighbouring text about an unknown
// function is complete and names nothing.
inline const QString FlexForceUnknownVariable = QStringLiteral("Unknown variable ");

// Customer receiving web-service action
inline const QString HelpFerndalWebService = QStringLiteral("Web service for Ferndal receivings");
// The first word is the name of the service function and stays as the service spells it; only the
// count after the dash varies. 3 gives "get_purchase_order_fl - 3 lines".
inline const QString FerndalPurchaseOrderLines = QStringLiteral("get_purchase_order_fl - %1 lines");
inline const QString FerndalPurchaseOrders = QStringLiteral("get_purchase_orders_fl - %1 orders");
// Unlike its neighbours with lines, orders or parts, this text names no unit, so the value passed
// in has to explain itself.
inline const QString FerndalReceiveArrival = QStringLiteral("receive_arrival_fl - %1");
inline const QString FerndalSetArrived = QStringLiteral("set_order_to_arrived - %1");
inline const QString FerndalQtyOnHand = QStringLiteral("get_qty_onhand - %1 parts");
inline const QString FerndalNoParameters = QStringLiteral("The parameters document has no \"Parameters\" element");
// The element exists but lacks one entry, whose name is set in quotes. FerndalNoParameters covers
// a document in which the enclosing element itself is absent.
inline const QString FerndalNoParameter = QStringLiteral("The parameters document has no parameter \"%1\"");
// A parameter element without text has no value, as a Null has none.
inline const QString FerndalEmptyParameter = QStringLiteral("A Null value cannot be converted to %1.");

// Point-of-sale service connector actions
inline const QString HelpOpenSolutionObject = QStringLiteral("Open Solution object");
inline const QString HelpOpenSolutionSave = QStringLiteral("Save Open Solution object");
inline const QString OpenSolutionGetArticles = QStringLiteral("open Solution get articles");
// The single article has a marker for its id, while the list text above has none, so the two calls
// cannot share a format step. The category texts are built the same way.
inline const QString OpenSolutionGetArticle = QStringLiteral("open Solution get article %1");
inline const QString OpenSolutionInventoryTransactions = QStringLiteral("open Solution inventory transactions");
inline const QString OpenSolutionGetCategories = QStringLiteral("open Solution get article categories");
inline const QString OpenSolutionGetCategory = QStringLiteral("open Solution get article category %1");
inline const QString OpenSolutionGetAccounts = QStringLiteral("open Solution get accounts");
inline const QString OpenSolutionGetInventoryArticles = QStringLiteral("open Solution get inventory articles");
inline const QString OpenSolutionGetInventoryUnits = QStringLiteral("open Solution get inventory units");
inline const QString OpenSolutionStockTransactions = QStringLiteral("open Solution stock transactions");
inline const QString OpenSolutionUnknownObjectType = QStringLiteral("Unknown ObjectType");
// Save and commit have separate texts, because the same unknown record type can be met at either
// step and the log should tell which.
inline const QString OpenSolutionUnknownSaveType = QStringLiteral("Unknown RecordType for action Open Solution save");
inline const QString OpenSolutionUnknownCommitType
    = QStringLiteral("Unknown RecordType for action Open Solution commit");
// Ends in "id " and takes the id by joining: 7 gives "Cannot update article with id 7". Passing it
// through arg() would lose the number.
inline const QString OpenSolutionCannotUpdateArticle = QStringLiteral("Cannot update article with id ");
inline const QString OpenSolutionCannotUpdateCategory = QStringLiteral("Cannot update category with id ");
inline const QString OpenSolutionAddArticleError = QStringLiteral("Error %1 adding Open solution article");
inline const QString OpenSolutionAddCategoryError = QStringLiteral("Error %1 adding Open solution category");
// The marker is the error and not the article, so the message alone does not tell which article
// was being updated.
inline const QString OpenSolutionUpdateArticleError = QStringLiteral("Error %1 updating Open solution article");
inline const QString OpenSolutionUpdateCategoryError = QStringLiteral("Error %1 updating Open solution category");
inline const QString OpenSolutionAddedArticle = QStringLiteral("added new article %1");
inline const QString OpenSolutionAddedCategory = QStringLiteral("added new category %1");
// Has no marker, in contrast to OpenSolutionAddedArticle: a new article has an id worth reporting,
// while an id passed to this text through arg() would be dropped.
inline const QString OpenSolutionUpdatedArticle = QStringLiteral("updated article");
inline const QString OpenSolutionUpdatedCategory = QStringLiteral("updated category");
// A save needs the object action whose document it sends.
inline const QString OpenSolutionNoObject = QStringLiteral("Define Open Solution object.");
// A later page of articles whose list cannot be cut out of its text.
inline const QString OpenSolutionPageNotList = QStringLiteral("Page %1 of the articles answer holds no \"%2\" list");

// E-commerce stock service action
inline const QString HelpECommerce
    = QStringLiteral("Ask the customer's e-commerce web service how many pieces of an article the nearest stores hold");
// The same words as FlexForceUnknownFunction under another name, so the wording of one service can
// change without touching the other.
inline const QString ECommerceUnknownFunction = QStringLiteral("Unknown function to call");
inline const QString ECommerceGetArticleCountNearestStores
    = QStringLiteral("ECommerce get article count nearest stores");

} // namespace ActionTexts
