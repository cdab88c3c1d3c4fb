/*
 * Holds the fixed wording of the action editors: tab, section, label and column texts, messages,
 * file filters and the captions of choice lists. Texts at the outer level are shared; the nested
 * namespaces add their own and, except for Services, pull in shared ones with using-declarations.
 * A text pulled in that way is the same object and follows a change at its source, while one
 * declared again under the same name is a separate string. Being inline variables, the constants
 * exist once per program however many sources include the header. The literals do not pass through
 * tr(), so an installed QTranslator leaves them unchanged.
 */
#pragma once

#include <QString>
#include <QStringList>

// The texts of the action editor frames, exactly as users know them.
namespace EditorTexts {

// The captions below hold no ampersand. Qt reads & in a button or tab text as the mark of a
// keyboard shortcut and does not show it, so an ampersand that users are meant to see has to be
// written twice.
inline const QString TabGeneral = QStringLiteral("General");
inline const QString SectionAction = QStringLiteral("Action");
// The colon is part of the stored text, so code that shows a label must not add one. The Label
// prefix alone does not promise a colon: LabelWrite, Flow::LabelCode and Transfer::LabelProvider
// are stored without it.
inline const QString LabelName = QStringLiteral("Name:");
inline const QString LabelDescription = QStringLiteral("Description:");
inline const QString LabelComment = QStringLiteral("Comment:");
inline const QString CaptionEnabled = QStringLiteral("Enabled");
inline const QString CaptionIgnoreFailure = QStringLiteral("Ignore failure");
inline const QString CaptionLog = QStringLiteral("Log");
inline const QString SectionHelp = QStringLiteral("Help");

inline const QString OldNameEmpty = QStringLiteral("Old name of the action is empty");

// Names of system variables' prefixes, which no action may take.
inline const QString ReservedScript = QStringLiteral("script");
// Both words are in lower case, and QString compares case-sensitively unless told otherwise. The
// kind of test decides how much is refused: for "requestId", == with this text is false and
// startsWith() is true, while "RequestId" passes both unless Qt::CaseInsensitive is given.
inline const QString ReservedRequest = QStringLiteral("request");

// The name setter's refusals (our own wording).
inline const QString NotValidComponentName = QStringLiteral("\"%1\" is not a valid component name");
// The name goes in through QString::arg(): with Copy1 the result is "A component named Copy1
// already exists". Shown without arg(), the text would display the marker %1 itself. arg() returns
// a new string, so the constant can be used again; if the marker were edited out, arg() would just
// log a warning and the name would be missing from the message.
inline const QString ComponentNameExists = QStringLiteral("A component named %1 already exists");
// A number box whose text is not a whole number.
inline const QString NotValidInteger = QStringLiteral("'%1' is not a valid integer value");

// XML and JSON editors and their path dialogs
inline const QString SelectXmlPathCaption = QStringLiteral("Select XML path");
inline const QString SelectJsonPathCaption = QStringLiteral("Select JSON path");
inline const QString ColumnNode = QStringLiteral("Node");
inline const QString ColumnValue = QStringLiteral("Value");
inline const QString ColumnAttributes = QStringLiteral("Attributes");
inline const QString ColumnPath = QStringLiteral("Path");
inline const QString ColumnAttribute = QStringLiteral("Attribute");
inline const QString ColumnWhat = QStringLiteral("What");
inline const QString Yes = QStringLiteral("Yes");
// Reads the same as the first entry of TlsModes but is a separate string, so rewording the one
// does not reach the other.
inline const QString No = QStringLiteral("No");
inline const QString NoXml = QStringLiteral("No XML.");
inline const QString InvalidXml = QStringLiteral("Invalid XML.");
inline const QString NoJson = QStringLiteral("No JSON.");
inline const QString InvalidJson = QStringLiteral("Invalid JSON");
inline const QString SelectArrayNode = QStringLiteral("Select array node");
inline const QString DoNotSelectArrayNode = QStringLiteral("Do not select array node");
// Ends with a space so that the required start can be appended directly: with "/root" added it
// reads "You need to select something that starts with /root". Trimming the literal would run the
// two words together.
inline const QString SelectSomethingStartingWith = QStringLiteral("You need to select something that starts with ");
inline const QString DefineXmlValueCaption = QStringLiteral("Define value for XML");
inline const QString DefineJsonValueCaption = QStringLiteral("Define value for JSON");
inline const QString LabelPath = QStringLiteral("Path:");
inline const QString LabelRead = QStringLiteral("Read:");
inline const QString LabelWrite = QStringLiteral("Write");
inline const QString CaptionNodeValue = QStringLiteral("Node value");
inline const QString CaptionAttribute = QStringLiteral("Attribute");
inline const QString LabelValue = QStringLiteral("Value:");
inline const QString LabelValueType = QStringLiteral("Value type:");
inline const QString LabelVariableName = QStringLiteral("Variable name:");
inline const QString HintEmptyValueNewNode =
    QStringLiteral("In case you leave value empty that means new node will be created.");
inline const QString EnterPath = QStringLiteral("Enter path.");
// Three full stops, not the single ellipsis character. The two look alike on a button but compare
// as different strings.
inline const QString Browse = QStringLiteral("...");
inline const QString CaptionOK = QStringLiteral("OK");
inline const QString CaptionCancel = QStringLiteral("Cancel");
inline const QString TabDetails = QStringLiteral("Details");
inline const QString TabOptions = QStringLiteral("Options");
inline const QString TabSource = QStringLiteral("Source");
inline const QString TabValues = QStringLiteral("Values");
// The same word as TabSource, held in a second string. The pairs TabOptions and SectionOptions,
// and TabValues and SectionValues, are built the same way, so a renamed tab keeps its old section
// heading unless both constants are changed.
inline const QString SectionSource = QStringLiteral("Source");
inline const QString SectionOptions = QStringLiteral("Options");
inline const QString SectionValues = QStringLiteral("Values");
inline const QString SectionPath = QStringLiteral("Path");
inline const QString CaptionFileName = QStringLiteral("File name");
inline const QString CaptionVariable = QStringLiteral("Variable");
inline const QString CaptionTemplate = QStringLiteral("Template");
inline const QString CaptionAutoIndent = QStringLiteral("Auto indent");
inline const QString LabelEncoding = QStringLiteral("Encoding:");
// The filters in this header are written as caption|pattern. QFileDialog takes another form,
// "Caption (*.ext)" entries parted by ";;", so this text has to be converted before it is given to
// that class. Splitting at the bar yields the caption "XML Files (*.xml)" first and the pattern
// "*.xml" second; the caption already contains the pattern in brackets, which is the part Qt
// reads.
inline const QString XmlFilesFilter = QStringLiteral("XML Files (*.xml)|*.xml");
inline const QString JsonFilesFilter = QStringLiteral("JSON Files (*.json)|*.json");
inline const QString LabelXmlObject = QStringLiteral("XML Object:");
inline const QString LabelJsonObject = QStringLiteral("JSON Object:");
inline const QString CaptionAdd = QStringLiteral("Add");
inline const QString CaptionMultiAdd = QStringLiteral("Multi add");
inline const QString CaptionEdit = QStringLiteral("Edit");
inline const QString CaptionDelete = QStringLiteral("Delete");
inline const QString CaptionSubIterator = QStringLiteral("Sub iterator");
inline const QString DefineXmlObject = QStringLiteral("Define XML object.");
inline const QString DefineJsonObject = QStringLiteral("Define JSON object.");
// A complete question that names no value, so it can be shown as it stands. Report::DeleteDataset
// is different: it is the first half of a question and needs a name and an ending.
inline const QString DeleteValue = QStringLiteral("Delete value?");
// FTP browser, copy-properties dialog and the FTP and cloud storage editors
inline const QString BrowseFtpCaption = QStringLiteral("Browse FTP");
inline const QString CopyPropertiesCaption = QStringLiteral("Copy properties");
// The sentence lists the settings by name, and nothing ties that list to the code that copies
// them. Whoever adds or drops a copied property has to change this wording too, or users are told
// something else than what happens. The same goes for the other copy prompts.
inline const QString CopyFtpPrompt =
    QStringLiteral("Copy host, port, user name, password and TLS settings from another FTP action.");
inline const QString CopyCdsPrompt =
    QStringLiteral("Copy server, user name, password and database id from another CDS action.");
inline const QString TabConnection = QStringLiteral("Connection");
inline const QString SectionParameters = QStringLiteral("Parameters");
inline const QString LabelHost = QStringLiteral("Host:");
inline const QString LabelPort = QStringLiteral("Port:");
inline const QString LabelUsername = QStringLiteral("Username:");
inline const QString LabelPassword = QStringLiteral("Password:");
inline const QString CaptionPassive = QStringLiteral("Passive mode");
inline const QString LabelUseTls = QStringLiteral("Use TLS:");
// Positions count from 0: No is 0, Implicit 1, Require 2 and Explicit 3. Transfer::TlsModes has
// longer captions in the same order, so an index means the same mode in both lists. Keep them
// parallel: an entry inserted in just one would make the same number stand for two different
// modes.
inline const QStringList TlsModes = {QStringLiteral("No"), QStringLiteral("Implicit"), QStringLiteral("Require"),
                                     QStringLiteral("Explicit")};
inline const QString LabelProtection = QStringLiteral("Protection:");
// Clear is at position 0 and Private at 1. Swapping them would turn a stored or compared index
// into its opposite without any compile error.
inline const QStringList ProtectionModes = {QStringLiteral("Clear"), QStringLiteral("Private")};
inline const QString SectionFile = QStringLiteral("File");
inline const QString SectionFiles = QStringLiteral("Files");
inline const QString LabelRemote = QStringLiteral("Remote:");
inline const QString LabelDestination = QStringLiteral("Destination:");
inline const QString LabelSource = QStringLiteral("Source:");
inline const QString AllFilesFilter = QStringLiteral("All Files (*.*)|*.*");
inline const QString SectionCdsTable = QStringLiteral("CDS table");
inline const QString LabelServer = QStringLiteral("Server:");
inline const QString LabelDatabaseId = QStringLiteral("Database Id:");
inline const QString RefreshReturnedValuesHint = QStringLiteral("Refresh values that this action will return");
inline const QString TabSearch = QStringLiteral("Search");
inline const QString SectionSearch = QStringLiteral("Search");
inline const QString SectionNotEqual = QStringLiteral("Not equal");
inline const QString ColumnField = QStringLiteral("Field");
inline const QString ColumnContains = QStringLiteral("Contains");
inline const QString ColumnNotEqualTo = QStringLiteral("Not equal to");
inline const QString ColumnEqualTo = QStringLiteral("Equal to");
inline const QString ColumnValueToAdd = QStringLiteral("Value to add");
inline const QString ColumnUpdateWithValue = QStringLiteral("Update with value");
inline const QString CaptionReturnEmptyWhenNotFound = QStringLiteral("Return empty string when nothing is found");
// Db has a constant of this name with different wording, and inside that namespace the inner one
// hides this one. Code in Db that wants this text has to write EditorTexts::LabelNotFoundMessage.
inline const QString LabelNotFoundMessage = QStringLiteral("Not found abort message:");
inline const QString CaptionExecuteIfNotFound = QStringLiteral("Execute child actions if not found");
inline const QString LabelField = QStringLiteral("Field:");
inline const QString LabelUniqueId = QStringLiteral("Unique id:");

// Flow, variable, function, call, script and plain action editors
namespace Flow {
inline const QString ResultThis = QStringLiteral("this");
inline const QString SectionExpression = QStringLiteral("Expression");
inline const QString SectionValue = QStringLiteral("Value");
inline const QString SectionDetails = QStringLiteral("Details");
inline const QString SectionMessage = QStringLiteral("Message");
using EditorTexts::SectionParameters;
// The using-declaration just above creates no new string: Flow::SectionParameters and
// EditorTexts::SectionParameters are one object. It compiles because the shared text is declared
// earlier in the header, so a shared constant must not be moved below the namespaces that pull it
// in.
inline const QString SectionCallScript = QStringLiteral("Call script");
inline const QString SectionScript = QStringLiteral("Script");
inline const QString SectionIncludeFiles = QStringLiteral("Include files");
inline const QString TabScript = QStringLiteral("Script");
inline const QString TabInclude = QStringLiteral("Include");
inline const QString LabelExpression = QStringLiteral("Expression:");
inline const QString LabelAssignResultTo = QStringLiteral("Assign result to:");
inline const QString LabelDefaultValue = QStringLiteral("Default value:");
inline const QString LabelDefaultValueType = QStringLiteral("Default value type:");
using EditorTexts::LabelValue;
using EditorTexts::LabelValueType;
inline const QString LabelValues = QStringLiteral("Values:");
inline const QString LabelKey = QStringLiteral("Key:");
inline const QString CaptionSemicolonDelimiter = QStringLiteral("Values are delimited with semicolon");
inline const QString LabelMessage = QStringLiteral("Message:");
// The kinds of a typed value, in list order.
inline const QStringList ValueTypes = {QStringLiteral("String"), QStringLiteral("Number"), QStringLiteral("Date"),
                                       QStringLiteral("Boolean")};
// Written with a capital T, whereas QVariant turns a boolean true into "true". A plain == between
// the two is false, so a comparison has to ignore case or use this same constant on both sides.
inline const QString TrueText = QStringLiteral("True");
inline const QString DefineExpressionCaption = QStringLiteral("Define expression");
// Function and call editors
inline const QString ColumnParameterName = QStringLiteral("Parameter name");
inline const QString LabelFunction = QStringLiteral("Function:");
inline const QString JumpToFunction = QStringLiteral(">");
inline const QString HintJumpToFunction = QStringLiteral("Save and jump to that function");
inline const QString ColumnParameter = QStringLiteral("Parameter");
inline const QString ColumnExpression = QStringLiteral("Expression");
using EditorTexts::LabelSource;
inline const QString ScriptFilesFilter = QStringLiteral("JuxScript Files (*.juxscript)|*.juxscript");
inline const QString LabelCallType = QStringLiteral("Call type:");
// The search call is at position 0 and Save at 1. The bracketed word belongs to the caption, so
// looking up plain "Search" with indexOf() gives -1 and not 0.
inline const QStringList CallTypes = {QStringLiteral("Search (script)"), QStringLiteral("Save")};
inline const QString CaptionWait = QStringLiteral("Wait for result");
inline const QString LabelParameters = QStringLiteral("Parameters:");
using EditorTexts::ColumnField;
using EditorTexts::ColumnValue;
inline const QString LabelResultFields = QStringLiteral("Result fields:");
inline const QString ColumnFieldName = QStringLiteral("Field name");
inline const QString JavaScriptFilesFilter = QStringLiteral("JavaScript Files (*.js)|*.js");
// Plain action editors
inline const QString LabelValue1 = QStringLiteral("Value 1:");
inline const QString LabelOperator = QStringLiteral("Operator:");
inline const QString LabelValue2 = QStringLiteral("Value 2:");
inline const QString LabelFrom = QStringLiteral("From:");
inline const QString LabelTo = QStringLiteral("To:");
// Fourteen entries, with None at 0, so that an index of 0 means no operation. The arithmetic signs
// take 1 to 4, div and mod 5 and 6, the text operations 7 to 10 and the date operations 11 to 13.
// A new entry placed before the end shifts those behind it: one put after mod would move "Text
// length" from 7 to 8.
inline const QStringList Operations = {
    QStringLiteral("None"),        QStringLiteral("+"),           QStringLiteral("-"),
    QStringLiteral("*"),           QStringLiteral("/"),           QStringLiteral("div"),
    QStringLiteral("mod"),         QStringLiteral("Text length"), QStringLiteral("Concatenate text"),
    QStringLiteral("Delete text"), QStringLiteral("Copy text"),   QStringLiteral("Add day(s)"),
    QStringLiteral("Add month(s)"), QStringLiteral("Add year(s)")};
// Each strict sign stands directly before its "or equal" form: > is 2 and >= is 3, < is 4 and <=
// is 5. Equality and inequality come first, at 0 and 1. Inequality is spelled <>, so a search for
// "!=" finds nothing.
inline const QStringList CompareOperators = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
                                             QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<=")};
inline const QString LabelFileName = QStringLiteral("File name:");
inline const QString LabelSection = QStringLiteral("Section:");
inline const QString LabelReadAs = QStringLiteral("Read as:");
inline const QString LabelWriteAs = QStringLiteral("Write as:");
// Close to Flow::ValueTypes but not interchangeable with it. Position 2 is Boolean here and Date
// there, and Time exists in this list alone. The JsonTypes list differs again, with "Bool" at 2,
// so neither an index nor a caption may be carried from one list to another without a mapping.
inline const QStringList IniModes = {QStringLiteral("String"), QStringLiteral("Number"), QStringLiteral("Boolean"),
                                     QStringLiteral("Date"), QStringLiteral("Time")};
inline const QString IniFilesFilter = QStringLiteral("Ini Files (*.ini)|*.ini");
// The same text as EditorTexts::AllFilesFilter in a string of its own. Db and Transfer pull in the
// shared constant instead, so a change made there reaches them but not the editors that use this
// name.
inline const QString AnyFileFilter = QStringLiteral("All Files (*.*)|*.*");
inline const QString SectionLock = QStringLiteral("Lock");
inline const QString LabelUse = QStringLiteral("Use:");
// With the custom entry at position 0, the remaining positions equal the number in their caption:
// index 3 is "Lock 3". Putting another entry in front, or moving the custom one to the end, would
// break that match for the five numbered locks.
inline const QStringList Locks = {QStringLiteral("Custom lock id"), QStringLiteral("Lock 1"), QStringLiteral("Lock 2"),
                                  QStringLiteral("Lock 3"), QStringLiteral("Lock 4"), QStringLiteral("Lock 5")};
inline const QString LabelCustomLockId = QStringLiteral("Custom lock id:");
inline const QString SectionTokenize = QStringLiteral("Tokenize");
inline const QString LabelInput = QStringLiteral("Input:");
inline const QString LabelToken = QStringLiteral("Token:");
inline const QString SectionFileName = QStringLiteral("File name");
inline const QString SectionFolder = QStringLiteral("Folder");
inline const QString LabelFolder = QStringLiteral("Folder:");
inline const QString SectionFileToEncode = QStringLiteral("File to encode");
inline const QString LabelTaskName = QStringLiteral("Task name:");
inline const QString SectionFilter = QStringLiteral("Filter");
inline const QString LabelFilter = QStringLiteral("Filter:");
inline const QString SectionQRCode = QStringLiteral("QR code");
inline const QString LabelCode = QStringLiteral("Code");
// Differs from LabelFileName, further up in this namespace, by one capital letter in the name and
// a space in the text: "Filename:" here, "File name:" there. Both compile in each other's place,
// so a slip shows up only on screen.
inline const QString LabelFilename = QStringLiteral("Filename:");
inline const QString JpegFilter = QStringLiteral("Jpeg (*.jpg)|*.jpg");
inline const QString SectionCommand = QStringLiteral("Command");
inline const QString LabelCommand = QStringLiteral("Command:");
inline const QString CaptionWaitCommand = QStringLiteral("Wait");
inline const QString SectionCopyFile = QStringLiteral("Copy file");
inline const QString LabelWidth = QStringLiteral("Width:");
inline const QString LabelHeight = QStringLiteral("Height:");
inline const QString CaptionKeepAspectRatio = QStringLiteral("Keep aspect ratio");
inline const QString CaptionIterateLines = QStringLiteral("Iterate over lines");
inline const QString CaptionReadAsUtf8 = QStringLiteral("Read as UTF8");
inline const QString CaptionIsNote = QStringLiteral("Is note");
inline const QString LabelVariable = QStringLiteral("Variable:");
inline const QString SectionRegularExpression = QStringLiteral("Regular expression");
inline const QString LabelPattern = QStringLiteral("Pattern:");
} // namespace Flow

// Database and mobile-app editors
namespace Db {
inline const QString SectionDatabase = QStringLiteral("Database");
inline const QString LabelDatabase = QStringLiteral("Database:");
inline const QString SectionTable = QStringLiteral("Table");
inline const QString LabelTable = QStringLiteral("Table:");
inline const QString LabelFilter = QStringLiteral("Filter:");
inline const QString CaptionTest = QStringLiteral("Test");
inline const QString SectionSQL = QStringLiteral("SQL");
// "Not exactly one" covers two cases: a query that finds no record and one that finds two or more.
// The outer LabelNotFoundMessage speaks of the first case alone, which is why the two texts cannot
// stand in for each other.
inline const QString LabelNotFoundMessage =
    QStringLiteral("Abort with this message if not exactly one record found:");
inline const QString TabParameters = QStringLiteral("Parameters");
inline const QString ColumnParameter = QStringLiteral("Parameter");
using EditorTexts::ColumnValue;
inline const QString TabData = QStringLiteral("Data");
inline const QString CaptionExportToMockup = QStringLiteral("Export to mockup");
inline const QString TabMockup = QStringLiteral("Mockup");
inline const QString LabelMockupData = QStringLiteral("Mockup data - csv:");
using EditorTexts::SectionSearch;
using EditorTexts::ColumnField;
using EditorTexts::ColumnEqualTo;
// Word for word the same as EditorTexts::CaptionExecuteIfNotFound, but a separate string that has
// to be changed separately if the two captions are to stay alike.
inline const QString CaptionNot = QStringLiteral("Execute child actions if not found");
inline const QString TabFields = QStringLiteral("Fields");
inline const QString SectionFieldsToVariables = QStringLiteral("Fields to variables");
inline const QString ColumnVariable = QStringLiteral("Variable");
inline const QString SectionValuesToInsert = QStringLiteral("Values to insert");
inline const QString ColumnValueToInsert = QStringLiteral("Value to insert");
// An empty string is not a value of a numeric or date column, so null is the way to store
// "nothing" there. Text fields are left out of the sentence because for them an empty string is a
// legal value, which standard SQL keeps apart from null.
inline const QString CaptionNull =
    QStringLiteral("Set numeric and datetime fields to null if value returns empty string");
inline const QString TabKeyFields = QStringLiteral("Key fields");
inline const QString ColumnValueToSearch = QStringLiteral("Value to search");
inline const QString CaptionMultiUpdate = QStringLiteral("Multi update");
inline const QString ColumnNewValue = QStringLiteral("New value");
// Ends in a space and without a full stop because the error's own text or number is meant to
// follow. Shown alone it would look cut off.
inline const QString CannotGetTables = QStringLiteral("Cannot get tables, error ");
inline const QString ErrorPrefix = QStringLiteral("Error ");
// A middle piece with a space at both ends. ErrorPrefix, an error code, this piece and a table
// name join without further separators: "Error " + "5" + " opening table " + "orders" gives "Error
// 5 opening table orders". The pieces fix the word order, so a language with another order could
// not be served by translating them one at a time.
inline const QString OpeningTable = QStringLiteral(" opening table ");
inline const QString OpeningQuery = QStringLiteral(" opening query ");
// A closing piece: it starts with a space but has none at its end, since nothing follows it. After
// ErrorPrefix and the code 5 the message reads "Error 5 getting params."
inline const QString GettingParams = QStringLiteral(" getting params.");
inline const QString GettingFields = QStringLiteral(" getting fields");
inline const QString CannotCheckSearchFields = QStringLiteral("Cannot check search fields.");
inline const QString LooksLikeField = QStringLiteral("Looks like field ");
// The second half of a question that begins with LooksLikeField. With a field called city between
// them it reads "Looks like field city is of type string but the search value is not enclosed into
// single quotes..." The leading space separates the name from "is". As it asks whether to
// continue, it needs a dialog with a yes and a no answer.
inline const QString NotEnclosedInQuotes = QStringLiteral(
    " is of type string but the search value is not enclosed into single quotes. Are you sure you want to continue?");
// Mobile-app editors
inline const QString SectionFields = QStringLiteral("Fields");
inline const QString ColumnMobileField = QStringLiteral("Mobile field");
inline const QString ColumnDataFieldToSend = QStringLiteral("Data field to send");
inline const QString LabelRowNumber = QStringLiteral("Row number:");
inline const QString CaptionCustomFields = QStringLiteral("Custom fields");
inline const QString TabCustomResponse = QStringLiteral("Custom response");
inline const QString SectionResponse = QStringLiteral("Response");
inline const QString CaptionCustomResponse = QStringLiteral("Custom response");
inline const QString SectionVariables = QStringLiteral("Variables");
inline const QString RequestHint = QStringLiteral(
    "Under project options define design time request file to get variables for the request lines action.");
inline const QString SectionSaveImage = QStringLiteral("Save image");
inline const QString SectionSendImage = QStringLiteral("Send image");
inline const QString LabelFilename = QStringLiteral("Filename:");
using EditorTexts::AllFilesFilter;
} // namespace Db

// File, mail, SMS, HTTP, TCP, spreadsheet and label editors
namespace Transfer {
// Flow declares a SectionCopyFile too. Qualified names keep them apart, but a source with
// using-directives for both namespaces makes the bare name ambiguous, even though the texts are
// equal. LabelSource causes no such error, because Flow and Transfer both lead to the one shared
// object.
inline const QString SectionCopyFile = QStringLiteral("Copy file");
inline const QString SectionDeleteFile = QStringLiteral("Delete file");
inline const QString SectionExtract = QStringLiteral("Extract");
using EditorTexts::SectionFiles;
inline const QString SectionFilename = QStringLiteral("Filename");
inline const QString SectionFolderExists = QStringLiteral("Folder exists");
using EditorTexts::SectionParameters;
using EditorTexts::LabelSource;
// LabelSource is already taken in this namespace by the shared form with a colon, so the form
// without one needs a name of its own.
inline const QString LabelSourceNoColon = QStringLiteral("Source");
using EditorTexts::LabelDestination;
inline const QString CaptionOverwrite = QStringLiteral("Overwrite");
inline const QString LabelFile = QStringLiteral("File:");
inline const QString LabelExtract = QStringLiteral("Extract:");
// "Filename with extension" is at 2 and plain "Filename" at 3: for report.txt the first stands for
// report.txt and the second for report. The first five entries can be worked out from the path
// text alone. Size and Time cannot; they need a file that exists and can be read.
inline const QStringList ExtractParts = {QStringLiteral("Drive"), QStringLiteral("Path"),
                                         QStringLiteral("Filename with extension"), QStringLiteral("Filename"),
                                         QStringLiteral("Extension"), QStringLiteral("Size"), QStringLiteral("Time")};
inline const QString LabelFiles = QStringLiteral("Files:");
inline const QString CaptionIncludeSub = QStringLiteral("Include subfolders");
inline const QString LabelSort = QStringLiteral("Sort:");
// Time comes before Size here, while ExtractParts has them the other way round, so indexes must
// not be shared between the two lists. The direction is not part of the entries: CaptionDescending
// is a separate choice, which makes six orders out of three captions.
inline const QStringList SortOrders = {QStringLiteral("Name"), QStringLiteral("Time"), QStringLiteral("Size")};
inline const QString CaptionDescending = QStringLiteral("Descending");
// The suffix keeps this apart from two near twins: SectionFilename is "Filename" without the
// colon, and LabelFileName is "File name:" with a space.
inline const QString LabelFilenameColon = QStringLiteral("Filename:");
inline const QString CaptionFileNot = QStringLiteral("Execute child actions if file does not exists");
inline const QString LabelFolder = QStringLiteral("Folder:");
inline const QString CaptionFolderNot = QStringLiteral("Execute child actions if folder does not exists");
inline const QString LabelFileName = QStringLiteral("File name:");
inline const QString LabelText = QStringLiteral("Text:");
inline const QString CaptionRewrite = QStringLiteral("Rewrite file");
inline const QString CaptionLock = QStringLiteral("Lock when writing");
using EditorTexts::LabelEncoding;
// ANSI names no single character set; on Windows it means the code page of the system, so the same
// bytes can read differently on two machines. UTF-8, at position 1, gives the same text
// everywhere.
inline const QStringList Encodings = {QStringLiteral("ANSI"), QStringLiteral("UTF-8")};
using EditorTexts::AllFilesFilter;
// Mail and SMS
inline const QString TabSmtp = QStringLiteral("SMTP");
inline const QString TabMail = QStringLiteral("Mail");
inline const QString SectionSmtp = QStringLiteral("SMTP");
using EditorTexts::LabelHost;
using EditorTexts::LabelPort;
using EditorTexts::LabelUsername;
using EditorTexts::LabelPassword;
inline const QString LabelSender = QStringLiteral("Sender:");
inline const QString CaptionAuthenticate = QStringLiteral("Authenticate");
inline const QString LabelTls = QStringLiteral("TLS:");
// Inside Transfer this hides the outer TlsModes, so an unqualified use picks these longer
// captions. A lookup by text works within one list only: "Implicit" is not an entry here, and
// "Implicit TLS" is not one there.
inline const QStringList TlsModes = {QStringLiteral("No TLS support"), QStringLiteral("Implicit TLS"),
                                     QStringLiteral("Require TLS"), QStringLiteral("Explicit TLS")};
inline const QString LabelTo = QStringLiteral("To:");
inline const QString LabelCc = QStringLiteral("Cc:");
inline const QString LabelBcc = QStringLiteral("Bcc:");
inline const QString LabelSubject = QStringLiteral("Subject:");
inline const QString LabelBody = QStringLiteral("Body:");
inline const QString LabelAttach = QStringLiteral("Attach:");
inline const QString TabSms = QStringLiteral("SMS");
inline const QString SectionSms = QStringLiteral("SMS");
inline const QString LabelProvider = QStringLiteral("Provider");
inline const QStringList SmsProviders = {QStringLiteral("Arctur"), QStringLiteral("Infobip")};
inline const QString LabelPhoneNumber = QStringLiteral("Phone number:");
// HTTP and TCP
inline const QString TabAdvanced = QStringLiteral("Advanced");
inline const QString TabMockup = QStringLiteral("Mockup");
inline const QString SectionHttp = QStringLiteral("Http");
inline const QString SectionMockup = QStringLiteral("Mockup");
inline const QString LabelUrl = QStringLiteral("Url:");
inline const QString LabelMethod = QStringLiteral("Method:");
// HTTP method names are case-sensitive and these are in the exact form the protocol uses, so a
// caption can go into a request unchanged. Rewording them for looks, such as "Get", would give a
// different method name.
inline const QStringList HttpMethods = {QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("PUT"),
                                        QStringLiteral("DELETE")};
inline const QString LabelHeaders = QStringLiteral("Headers:");
inline const QString CaptionUseCookies = QStringLiteral("Use cookies");
inline const QString CaptionUseSystemClient = QStringLiteral("Use system client");
inline const QString LabelContentType = QStringLiteral("Content-type:");
inline const QString LabelAccept = QStringLiteral("Accept:");
inline const QString LabelCharset = QStringLiteral("Charset:");
inline const QString LabelMockupResponse = QStringLiteral("Mockup response:");
inline const QString SectionTcpIp = QStringLiteral("TCP/IP");
inline const QString LabelCommand = QStringLiteral("Command:");
// Spreadsheet editors and the cell value dialog
inline const QString SectionFileName = QStringLiteral("File name");
inline const QString WorkbookFilter = QStringLiteral("Excel files (*.xlsx *.xls)|*.xlsx;*.xls");
inline const QString LabelExcelObject = QStringLiteral("Excel object:");
inline const QStringList WriteColumns = {QStringLiteral("Sheet"), QStringLiteral("Col"), QStringLiteral("Row"),
                                         QStringLiteral("Value")};
// The first three headers equal those of WriteColumns, so sheet, column and row have the positions
// 0, 1 and 2 in both tables. The last one differs: position 3 holds the value to write there, but
// a name here. Code shared by the two tables must treat that column separately.
inline const QStringList ReadColumns = {QStringLiteral("Sheet"), QStringLiteral("Col"), QStringLiteral("Row"),
                                        QStringLiteral("Name")};
using EditorTexts::CaptionAdd;
using EditorTexts::CaptionDelete;
using EditorTexts::CaptionEdit;
inline const QString CaptionDuplicate = QStringLiteral("Duplicate");
using EditorTexts::DeleteValue;
inline const QString DefineExcelValueCaption = QStringLiteral("Define value for Excel");
inline const QString LabelSheet = QStringLiteral("Sheet:");
inline const QString LabelCol = QStringLiteral("Col:");
inline const QString LabelRow = QStringLiteral("Row:");
using EditorTexts::LabelValue;
inline const QString LabelNameColon = QStringLiteral("Name:");
// Traced for the example in the text: column letters count A = 0, B = 1, C = 2, row 4 becomes 4 -
// 1 = 3, and sheet 2 becomes 2 - 1 = 1. The smallest legal value is therefore 0, and a check that
// takes 0 for "not filled in" would refuse the first sheet, column or row.
inline const QString ExcelCellHint = QStringLiteral(
    "Sheet, col and row are numbers beginning with 0 (to write into cell C4 on Sheet 2 provide 1 as sheet, 2 as col "
    "and 3 as row).");
inline const QString EnterSheet = QStringLiteral("Enter sheet.");
inline const QString EnterCol = QStringLiteral("Enter col.");
inline const QString EnterRow = QStringLiteral("Enter row.");
inline const QString EnterVariableName = QStringLiteral("Enter the name of the variable.");
// Label printing editors
inline const QString LabelPrinterName = QStringLiteral("Printer name:");
inline const QString LabelCopies = QStringLiteral("Copies:");
inline const QString LabelEngineVersion = QStringLiteral("Engine version:");
inline const QString LabelMapVariables = QStringLiteral("Map variables:");
inline const QString ColumnNiceVariable = QStringLiteral("NiceLabel variable");
inline const QString ColumnDymoVariable = QStringLiteral("Dymo variable");
using EditorTexts::ColumnValue;
inline const QString CaptionLoadVariables = QStringLiteral("Load variables from label");
inline const QString TabPreview = QStringLiteral("Preview");
inline const QString SectionPreview = QStringLiteral("Preview");
// The third string with this word, beside TabPreview and SectionPreview. They are changed one by
// one, so the tab, the section and this caption can drift apart.
inline const QString CaptionPreview = QStringLiteral("Preview");
inline const QString TabVariables = QStringLiteral("Variables");
inline const QString SectionVariables = QStringLiteral("Variables");
inline const QString NiceLabelFilter = QStringLiteral("Nice Label files (*.lbl)|*.lbl");
// Holds two filters in one text. Splitting at the bar gives four pieces, with captions at 0 and 2
// and patterns at 1 and 3, so code that reads just the first pair offers no bitmap files.
// WorkbookFilter looks similar but is one pair whose pattern lists two extensions parted by a
// semicolon.
inline const QString PreviewFilter = QStringLiteral("Jpeg files (*.jpg)|*.jpg|Bitmap files (*.bmp)|*.bmp");
inline const QString DymoLabelFilter = QStringLiteral("Dymo Label files (*.label)|*.label");
} // namespace Transfer

// The report editor and its dataset dialog
namespace Report {
// This namespace borrows from Db and Transfer as well as from the outer level, so it has to stay
// below both. Rewording Transfer::LabelPrinterName or Db::CaptionTest therefore changes the report
// editor too.
inline const QString SectionReport = QStringLiteral("Report");
inline const QString CaptionDesign = QStringLiteral("Design");
inline const QString SectionDatasets = QStringLiteral("Datasets");
using EditorTexts::CaptionAdd;
using EditorTexts::CaptionEdit;
using EditorTexts::CaptionDelete;
inline const QString TabOutput = QStringLiteral("Output");
inline const QString SectionOutput = QStringLiteral("Output");
inline const QString CaptionPdfFile = QStringLiteral("Pdf file");
inline const QString CaptionPrinter = QStringLiteral("Printer");
inline const QString LabelPdfFileName = QStringLiteral("Pdf file name:");
using Transfer::LabelPrinterName;
// The first half of a question: the dataset's name follows, then DeleteDatasetEnd. For a dataset
// called Orders the result is "Delete dataset Orders?" The space at the end is what separates the
// name from the word before it.
inline const QString DeleteDataset = QStringLiteral("Delete dataset ");
inline const QString DeleteDatasetEnd = QStringLiteral("?");
// The name the designer's "Save as" is answered with, so that it saves
// into the action instead of asking for a file.
inline const QString SaveAsName = QStringLiteral("JuxtornReport");
inline const QString TabDataset = QStringLiteral("Dataset");
using Db::SectionDatabase;
using EditorTexts::LabelName;
using Db::LabelDatabase;
using Db::SectionSQL;
using Db::CaptionTest;
using Db::TabData;
inline const QString SectionData = QStringLiteral("Data");
using EditorTexts::CaptionOK;
using EditorTexts::CaptionCancel;
inline const QString EnterName = QStringLiteral("Enter name.");
inline const QString SelectDatabase = QStringLiteral("Select database");
} // namespace Report

// Editors of the outside-service actions
namespace Services {
// Services has no using-declarations. Names such as TabDetails, CaptionDelete and LabelPassword
// exist at the outer level as well, but these are strings of their own that hide the outer ones
// here. A change to a shared text does not reach the service editors.
inline const QString TabDetails = QStringLiteral("Details");
inline const QString SectionDetails = QStringLiteral("Details");
inline const QString SectionSource = QStringLiteral("Source");
inline const QString TabTemplate = QStringLiteral("Template");
inline const QString TabMockup = QStringLiteral("Mockup");
inline const QString SectionMockup = QStringLiteral("Mockup");
inline const QString LabelAccessToken = QStringLiteral("Access token:");
inline const QString LabelClientSecret = QStringLiteral("Client secret:");
inline const QString LabelAction = QStringLiteral("Action:");
inline const QString LabelParameter = QStringLiteral("Parameter:");
inline const QString LabelParameters = QStringLiteral("Parameters:");
inline const QString LabelApiKey = QStringLiteral("Api key:");
inline const QString LabelDomain = QStringLiteral("Domain:");
inline const QString LabelSecretKey = QStringLiteral("Secret key:");
inline const QString CaptionDelete = QStringLiteral("Delete");
inline const QString LabelUrl = QStringLiteral("Url:");
inline const QString LabelUsername = QStringLiteral("Username:");
inline const QString LabelPassword = QStringLiteral("Password:");
inline const QString LabelMockupResponse = QStringLiteral("Mockup response:");
inline const QString ColumnParameter = QStringLiteral("Parameter");
inline const QString ColumnValue = QStringLiteral("Value");
inline const QString CaptionLoad = QStringLiteral("Load");
inline const QString CaptionClear = QStringLiteral("Clear");
inline const QString LabelFortnoxObject = QStringLiteral("Fortnox Object:");
inline const QString LabelOpensolutionObject = QStringLiteral("Open sol. Object:");
inline const QString LabelOpencartObject = QStringLiteral("Opencart Object:");
inline const QString CaptionNewObject = QStringLiteral("New object");
inline const QString CannotUseTemplate = QStringLiteral("Cannot use template on this object type");
// What the product catalogue's parameter box shows when it is empty.
inline const QString DefaultCatalogueParameter = QStringLiteral("order_by=price&order=ASC");
inline const QString CopyFortnoxPrompt =
    QStringLiteral("Copy access token and client secret from another Fortnox action.");
// Names one setting, while the prompts before and after it name two, an access token and a client
// secret.
inline const QString CopyOpenSolutionPrompt = QStringLiteral("Copy the api key from another Open Solution action.");
inline const QString CopyOpencartPrompt =
    QStringLiteral("Copy access token and client secret from another Opencart action.");
// The captions of the object editors' kind lists, in list order.
inline const QStringList FortnoxKinds = {
    QStringLiteral("Articles"),  QStringLiteral("Article"),          QStringLiteral("Customers"),
    QStringLiteral("Customer"),  QStringLiteral("Orders"),           QStringLiteral("Order"),
    QStringLiteral("Suppliers"), QStringLiteral("Supplier"),         QStringLiteral("Invoices"),
    QStringLiteral("Invoice"),   QStringLiteral("Terms of payment"), QStringLiteral("Term of payment"),
    QStringLiteral("Way of Deliveries"), QStringLiteral("Way of Delivery")};
// Plural and singular alternate for the first four entries only; from position 4 on there are no
// such pairs. In FortnoxKinds the pattern holds throughout, with the plural at an even index and
// its singular one higher, as in Orders at 4 and Order at 5. A rule such as "odd means a single
// record" works for that list and fails for this one.
inline const QStringList OpenSolutionKinds = {
    QStringLiteral("Articles"), QStringLiteral("Article"), QStringLiteral("Categories"), QStringLiteral("Category"),
    QStringLiteral("Accouts"), QStringLiteral("Inventory transactions"), QStringLiteral("Inventory articles"),
    QStringLiteral("Inventory units"), QStringLiteral("Stock transactions")};
// The pairs run from 0 to 5, plural first. The last two entries, at 6 and 7, have no partner: they
// name something done with an order, not a kind of record, so code that handles the list in pairs
// has to stop before them.
inline const QStringList OpencartKinds = {
    QStringLiteral("Products"), QStringLiteral("Product"), QStringLiteral("Orders"), QStringLiteral("Order"),
    QStringLiteral("Manufacturers"), QStringLiteral("Manufacturer"), QStringLiteral("Order difference"),
    QStringLiteral("Cancel order")};
inline const QStringList CatalogueKinds = {QStringLiteral("Products"), QStringLiteral("Countries"),
                                           QStringLiteral("Tags")};
// The functions of the e-commerce stock, workforce and receiving actions,
// in the order of their enumerations.
inline const QStringList ECommerceFunctions = {QStringLiteral("GetArticleCountNearestStores")};
// The captions are the function names themselves, without spaces, and the position has to equal
// the enumeration value: GetTimePunches 0, GetEmployees 1, GetSchedules 2. A new function goes to
// the same place in the list and in the enumeration, or the editor shows one name and means
// another.
inline const QStringList FlexForceFunctions = {QStringLiteral("GetTimePunches"), QStringLiteral("GetEmployees"),
                                               QStringLiteral("GetSchedules")};
// Here the single order comes first, at 0, and the plural form second, at 1, the reverse of the
// object lists above. The two names differ by one letter, so check the position and not just the
// look of the text when matching them to the enumeration.
inline const QStringList FerndalFunctions = {QStringLiteral("get_purchase_order_fl"),
                                             QStringLiteral("get_purchase_orders_fl"),
                                             QStringLiteral("receive_arrival_fl"),
                                             QStringLiteral("set_order_to_arrived"), QStringLiteral("get_qty_onhand")};
} // namespace Services

// The value types of the JSON write editor, in the order of their ordinals.
inline const QStringList JsonTypes = {QStringLiteral("String"), QStringLiteral("Number"), QStringLiteral("Bool"),
                                      QStringLiteral("Object"), QStringLiteral("Array"), QStringLiteral("Null")};

} // namespace EditorTexts
