/*
 * Holds the strings that the designer shows and the section and key names of its settings. They
 * are inline constants, so source files including them share one object per name. The setting
 * names are a stored format: once one is altered, values saved under the former name are no longer
 * found. Some phrases come in halves or with a placeholder, and their spaces, ampersands and
 * percent signs matter to the final text.
 */
#pragma once

#include <QString>
#include <QStringList>

// The user-facing texts and setting names of the designer, exactly as users
// and stored settings know them.
namespace DesignerTexts {

inline const QString ProgramTitle = QStringLiteral("Brim Vale Designer");
// Contains the words of ProgramTitle but is a literal of its own, as is TriggeredBy, so a new
// program name has to be entered in all three.
inline const QString AboutProductLine = QStringLiteral("Juxtorn Brim Vale Designer");
// The spaces belong to the separator: Untitled and ProgramTitle joined by it read "untitled - Brim
// Vale Designer".
inline const QString TitleSeparator = QStringLiteral(" - ");
inline const QString Untitled = QStringLiteral("untitled");
inline const QString TriggeredBy = QStringLiteral("Brim Vale Designer");

// Questions
inline const QString SaveChanges = QStringLiteral("Save changes?");
inline const QString ModifiedByAnotherProgram = QStringLiteral(
    "This file has been modified by another program. Do you want to reload it?");
inline const QString StillRunning = QStringLiteral("Still running. Exit anyway?");

// The password prompt
inline const QString PasswordCaption = QStringLiteral("Password");
inline const QString PasswordText = QStringLiteral("This file is protected. Enter the password.");

// Open and save dialogs
inline const QString ScriptFilter = QStringLiteral("Juxtorn script (*.juxscript)");

// Bottom tabs
inline const QString TabProjectNotes = QStringLiteral("Projects notes");
// The order of the tabs does not come from here but from the calls in the constructor of
// DesignerInfoTabs.
inline const QString TabMessages = QStringLiteral("Messages");
inline const QString TabCallStack = QStringLiteral("Call Stack");
inline const QString TabWatches = QStringLiteral("Watches");
inline const QString TabDebugInfo = QStringLiteral("Debug info");
inline const QString WatchNameColumn = QStringLiteral("Watch Name");
inline const QString WatchValueColumn = QStringLiteral("Value");

// Menus
inline const QString MenuFile = QStringLiteral("File");
// The menu captions carry no ampersand, so they define no Alt key; one put before a letter would
// make that letter the mnemonic.
inline const QString MenuEdit = QStringLiteral("Edit");
inline const QString MenuView = QStringLiteral("View");
inline const QString MenuProject = QStringLiteral("Project");
inline const QString MenuRun = QStringLiteral("Run");
inline const QString MenuHelp = QStringLiteral("Help");

// The settings file
inline const QString SettingsSubFolder = QStringLiteral("Juxtorn\\Brimvale");
// Holds the panel sizes. Without a stored "EditPanel" DesignerSettings answers 368, and without
// "InfoPanel" 135, so renaming a key silently brings back the designed size.
inline const QString SectionPositions = QStringLiteral("Positions");
inline const QString KeyEditPanel = QStringLiteral("EditPanel");
inline const QString KeyInfoPanel = QStringLiteral("InfoPanel");
inline const QString SectionColumns = QStringLiteral("Columns");
// Only the start of a key: DesignerSettings::ColumnWidth appends the column's number, counted from
// 1.
inline const QString KeyColumn = QStringLiteral("Column");
inline const QString FormName = QStringLiteral("MainDesignerForm");

// The action tree
inline const QString ColumnName = QStringLiteral("Name");
inline const QString ColumnEnabled = QStringLiteral("Enabled");
inline const QString ColumnStatus = QStringLiteral("Status");
inline const QString ColumnExecute = QStringLiteral("Execute");
inline const QString ExecuteBreakpoint = QStringLiteral("Breakpoint");
inline const QString ExecuteRunning = QStringLiteral("Running");
inline const QString ExecuteSuccess = QStringLiteral("Success");
inline const QString ExecuteError = QStringLiteral("Error");
inline const QString ExecuteSkipped = QStringLiteral("Skipped");
// The %s is a printf-style place, as in ErrorPreparing. QString::arg looks for %1 to %99 and would
// leave it standing, so it has to be filled by replacing %s or by a printf-style formatter.
inline const QString DeleteActionQuestion = QStringLiteral("Delete action %s?");
// This and ActionUsedInEnd enclose a name, and their inner spaces keep it apart from the words:
// "Load" gives "Action Load is used in:".
inline const QString ActionUsedInStart = QStringLiteral("Action ");
inline const QString ActionUsedInEnd = QStringLiteral(" is used in:");
inline const QString DeleteAnyway = QStringLiteral("Delete anyway?");
inline const QString PastedReferenceSuffix = QStringLiteral(".Owner");
inline const QString MenuReferences = QStringLiteral("References...");
inline const QString MenuToggleBookmarks = QStringLiteral("Toggle bookmarks");
inline const QString MenuGotoBookmarks = QStringLiteral("Goto bookmarks");
// The closing space separates what is appended, as in "Jump to " and "References for ". Without it
// a 3 would give "Bookmark3" instead of "Bookmark 3".
inline const QString BookmarkItem = QStringLiteral("Bookmark ");
inline const QString SearchLabel = QStringLiteral("Search:");
inline const QString SearchWhereUsed = QStringLiteral("Search where expression is used");
inline const QString ReferencesCaption = QStringLiteral("References for ");

// The editor popup
inline const QString PopupUndo = QStringLiteral("Undo");
inline const QString PopupCut = QStringLiteral("Cut");
inline const QString PopupCopy = QStringLiteral("Copy");
inline const QString PopupPaste = QStringLiteral("Paste");
inline const QString PopupDelete = QStringLiteral("Delete");
inline const QString PopupSelectAll = QStringLiteral("Select All");
inline const QString PopupGoto = QStringLiteral("Goto");
inline const QString PopupJumpTo = QStringLiteral("Jump to ");
inline const QString PopupValues = QStringLiteral("Values");

// The find-action dialog
inline const QString FindActionCaption = QStringLiteral("Find action");

// The new-action dialog
inline const QString NewActionCaption = QStringLiteral("New action");
inline const QString NewActionFilter = QStringLiteral("Filter:");
inline const QString NewActionDescription = QStringLiteral("Description");

// The expression selector
inline const QString SelectCaption = QStringLiteral("Select");
inline const QString SelectPropertyCaption = QStringLiteral("Select property");
inline const QString DefineExpressionCaption = QStringLiteral("Define expression");
inline const QString SelectFormKey = QStringLiteral("SelectForm");
inline const QString PageProperty = QStringLiteral("Property");
inline const QString PageFunctions = QStringLiteral("Functions");
inline const QString FunctionsHint = QStringLiteral(
    "Click on the function to get description. Double click on the function to get it into expression field.");
inline const QString LabelDescription = QStringLiteral("Description:");
inline const QString LabelExpression = QStringLiteral("Expression:");
inline const QString LabelTestResult = QStringLiteral("Test result:");
inline const QString ButtonTest = QStringLiteral("Test");
inline const QString ButtonValues = QStringLiteral("Values");

// The debugger
inline const QString ErrorPreparing = QStringLiteral("Error %s preparing for execution.");
inline const QString MenuClearCallStack = QStringLiteral("Clear call stack");
inline const QString MenuSaveCallStack = QStringLiteral("Save call stack...");
// File dialogs match the pattern in brackets, and CallStackExtension repeats its suffix without
// the dot. DesignerFileDialogs takes a save dialog's default suffix from the filter, so the two
// have to be changed together.
inline const QString CallStackFilter = QStringLiteral("Txt Files (*.txt)");
inline const QString CallStackExtension = QStringLiteral("txt");
inline const QString MenuAddWatch = QStringLiteral("Add watch");
inline const QString MenuDeleteWatch = QStringLiteral("Delete watch");
inline const QString MenuCopyWatch = QStringLiteral("Copy");
inline const QString WatchValueCaption = QStringLiteral("Watch value");
inline const QString DebugInfoVariables = QStringLiteral("Variables:");
inline const QString LongValueEnd = QStringLiteral("...");
inline const QString DesignTimeValueCaption = QStringLiteral("Design time value");
inline const QString DesignTimeValueLabel = QStringLiteral("Value:");
// Joined with DesignTimeValueEnd around the name of what is missing: "Total" gives "Value Total
// cannot be calculated in design time.", followed by the question.
inline const QString DesignTimeValueStart = QStringLiteral("Value ");
inline const QString DesignTimeValueEnd = QStringLiteral(
    " cannot be calculated in design time. Would you like to use custom value for design time?");
inline const QString ButtonOK = QStringLiteral("OK");
inline const QString ButtonCancel = QStringLiteral("Cancel");

// The debug endpoint
inline const QString SectionSettings = QStringLiteral("Settings");
inline const QString KeyDebugPort = QStringLiteral("DebugPort");
inline const QString KeyDebugAddress = QStringLiteral("DebugAddress");
inline const QString NoScriptFolder
    = QStringLiteral("The open script has no file yet: save it to serve files from its folder.");
inline const QString EndpointClosing = QStringLiteral("The designer is closing.");

// The list dialog, the databases and the database dialog
inline const QString ButtonAdd = QStringLiteral("&Add");
// The ampersand marks the letter pressed with Alt. Letters should differ within a dialog: Add,
// Edit, Delete and Close take A, E, D and C, which leaves the p to Copy.
inline const QString ButtonEdit = QStringLiteral("&Edit");
inline const QString ButtonDelete = QStringLiteral("&Delete");
inline const QString ButtonCopy = QStringLiteral("Co&py");
inline const QString ButtonClose = QStringLiteral("&Close");
inline const QString DeleteItemStart = QStringLiteral("Delete ");
inline const QString DeleteItemEnd = QStringLiteral("?");
inline const QString DeleteSelectedItems = QStringLiteral("Delete selected items?");
inline const QString DatabasesCaption = QStringLiteral("Databases");
inline const QString ColumnDatabaseName = QStringLiteral("Database name");
inline const QString ColumnConnectionType = QStringLiteral("Connection type");
inline const QString ColumnComment = QStringLiteral("Comment");
inline const QString AddDatabaseCaption = QStringLiteral("Add database");
inline const QString EditDatabaseCaption = QStringLiteral("Edit database");
// In a QLabel the ampersand acts as a mnemonic only once setBuddy names the input field; without a
// buddy it is drawn as a plain character.
inline const QString LabelDatabaseName = QStringLiteral("&Name:");
inline const QString LabelConnectionType = QStringLiteral("&Connection Type:");
inline const QString LabelComment = QStringLiteral("Comment:");
inline const QString ButtonTestConnection = QStringLiteral("&Test");
inline const QString TestConnectionSucceeded = QStringLiteral("Test connection succeeded.");
inline const QString SelectConnectionType = QStringLiteral("Select connection type.");
inline const QString EnterDatabaseName = QStringLiteral("Enter database name.");
inline const QString DatabaseExists = QStringLiteral("Database with this name already exists.");

// The script's options
inline const QString OptionsCaption = QStringLiteral("Options");
inline const QString PageOptions = QStringLiteral("Options");
inline const QString PageDesignTimeRequest = QStringLiteral("Design time request");
// The label states the unit, so the number beside it has to be handled as seconds;
// LabelDaysToKeepLog does the same for days.
inline const QString LabelHttpTimeout = QStringLiteral("Http timeout (sec):");
inline const QString LabelDaysToKeepLog = QStringLiteral("Number of days to keep log:");
inline const QString LabelFilePassword = QStringLiteral("File password:");
inline const QString LabelDebugPort = QStringLiteral("Debug port:");
inline const QString LabelVersion = QStringLiteral("Version:");
inline const QString CheckLogActions = QStringLiteral("Log actions");
inline const QString CheckMockup = QStringLiteral("Use mockup data");
inline const QString CheckLogTimes = QStringLiteral("Log profile times");
inline const QString LabelRequestType = QStringLiteral("Type:");
inline const QString LabelDatabaseId = QStringLiteral("Database id:");
inline const QString LabelSearchPhrase = QStringLiteral("Search phrase:");
inline const QString LabelSearchColumn = QStringLiteral("Search column:");
inline const QString LabelSearchScript = QStringLiteral("Search script:");
// Positions matter wherever a choice is handled by index: Table is 0, Search 1, Multisearch 2 and
// Save 3. A type inserted before the end shifts the later ones.
inline const QStringList RequestTypes = {QStringLiteral("Table"), QStringLiteral("Search"),
                                         QStringLiteral("Multisearch"), QStringLiteral("Save")};
inline const QString ColumnValue = QStringLiteral("Value");
inline const QString MenuPasteFromDesigner = QStringLiteral("Paste from designer");
// Text form of DesignerSettings::DefaultDebugPort. The two are separate constants, so a new
// default port has to be set in both.
inline const QString DefaultDebugPort = QStringLiteral("8091");
// Here the place is %1, for QString::arg, and the quotes are part of the text: "12x" gives "'12x'
// is not a valid integer value".
inline const QString NotValidInteger = QStringLiteral("'%1' is not a valid integer value");

// The local tables
inline const QString MenuLocalTables = QStringLiteral("Local tables");
inline const QString LocalTableCaption = QStringLiteral("Local table");
inline const QString MenuExport = QStringLiteral("Export");
// As with the call stack, CsvExtension has to equal the suffix in this pattern.
inline const QString CsvFilter = QStringLiteral("CSV Files (*.csv)");
inline const QString CsvExtension = QStringLiteral("csv");

} // namespace DesignerTexts
