/*
 * Holds the wording that the connection kinds, their settings frames, dialogs and import wizards
 * show to users, as constants grouped by the place they belong to. Being inline, each text is one
 * object shared by all files that include the header. Texts with %1 or %2 are patterns to be
 * completed with QString::arg, and an "&" marks the next letter as a keyboard shortcut when the
 * text is put on a button or label. Several groups hold equal wordings under separate names, so a
 * change to one leaves the others as they are.
 */
#pragma once

#include <QString>
#include <QStringList>

// The user-facing texts of the data connections.
namespace ConnectionTexts {

inline const QString OnlySelect = QStringLiteral("Only SELECT can be used in OpenQuery");
inline const QString ImportingNotSupported = QStringLiteral("Importing not supported.");
inline const QString AbstractError = QStringLiteral("Abstract Error");

// Login dialog
inline const QString LoginCaption = QStringLiteral("Login");
// The login texts carry no "&", so their labels and buttons get no shortcut letter, unlike the
// "&OK" and "&Cancel" of ButtonOK and ButtonCancel.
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
// %1 is the import mode. The message does not say which keys are missing, because it is about
// having none at all.
inline const QString ImportNeedsKeys = QStringLiteral("Import mode %1 needs key fields");
inline const QString ImportKeyNotInFields = QStringLiteral("Key field %1 is not among the import fields");
// QString::arg fills the lowest-numbered marker first, so the field name is given first and the
// column count second: "City" and 5 give "Import field City has no source column (the source has 5
// columns)". A rewording may move the markers within the sentence but has to keep their numbers.
inline const QString ImportFieldWithoutSource = QStringLiteral("Import field %1 has no source column (the source has %2 columns)");
// Database-server kinds
inline const QString NoStruct = QStringLiteral("Unable to retrieve struct");
inline const QString NotAQuery = QStringLiteral("The dataset is not a query of this connection");
inline const QString DatabaseFileMissing = QStringLiteral("Database file \"%1\" does not exist");
// %1 is what was to be assigned and %2 what should have received it; passing them the other way
// round still gives a readable sentence, but a wrong one.
inline const QString CannotAssign = QStringLiteral("Cannot assign a %1 to a %2.");
// The quotes keep an empty input visible: it reads '' is not a valid integer value.
inline const QString NotAnInteger = QStringLiteral("'%1' is not a valid integer value");

// Embedded database kind
inline const QString NotAnSqliteFile =
    QStringLiteral("The file \"%1\" is not an SQLite database. Databases of the Windows embedded database "
                   "kind must be exported to SQLite first.");
// The filter is a row of pairs, description then pattern, all parted by "|"; this one has two
// pairs. QFileDialog takes another form, "Description (*.abs);;Description (*.*)", so the text has
// to be converted before it is handed to that class.
inline const QString EmbeddedFileFilter =
    QStringLiteral("Absolute Database Files (*.abs)|*.abs|All Files (*.*)|*.*");
// The trailing space is part of the text and parts the label from a name appended to it.
// DbfDatabaseInfo, TxtDatabaseInfo and XmlDatabaseInfo end the same way.
inline const QString EmbeddedDatabaseName = QStringLiteral("Database name: ");

// Local table kind, its settings frame and the define-table and
// define-field dialogs
inline const QString FrameDatabase = QStringLiteral("Database");
inline const QString LocalTablesLabel = QStringLiteral("Tables:");
// The five button texts use the letters A, D, E, O and C, which are all different. Keep it so when
// rewording: if two controls in one window share a letter, Qt moves between them instead of
// pressing one.
inline const QString ButtonAdd = QStringLiteral("&Add");
inline const QString ButtonDelete = QStringLiteral("&Delete");
inline const QString ButtonEdit = QStringLiteral("&Edit");
inline const QString ButtonOK = QStringLiteral("&OK");
inline const QString ButtonCancel = QStringLiteral("&Cancel");
inline const QString DeleteTable = QStringLiteral("Delete table %1");
inline const QString DefineTableCaption = QStringLiteral("Define table");
inline const QString DefineTableName = QStringLiteral("Table name:");
inline const QString DefineTableFields = QStringLiteral("Fields");
// Column headings stand without a colon, while the entry labels for the same three things,
// DefineFieldName, DefineFieldDataType and DefineFieldSize, end with one. They are separate texts,
// so a new term has to be entered in both sets.
inline const QString ColumnFieldName = QStringLiteral("Field name");
inline const QString ColumnDataType = QStringLiteral("Data type");
inline const QString ColumnSize = QStringLiteral("Size");
inline const QString DeleteField = QStringLiteral("Delete field %1");
inline const QString DefineFieldCaption = QStringLiteral("Define field");
inline const QString DefineFieldName = QStringLiteral("Field name:");
inline const QString DefineFieldDataType = QStringLiteral("Data type:");
inline const QString DefineFieldSize = QStringLiteral("Size:");
inline const QString EnterFieldName = QStringLiteral("Enter field name.");
inline const QString FieldNameFirstCharacter = QStringLiteral("Enter field must start with a valid character.");
inline const QString FieldNameCharacters = QStringLiteral("Field name must include only valid characters.");
inline const QString SizeNotANumber = QStringLiteral("Size is not a valid number.");
// The limits are written into the text and not filled in through markers, so a change to the range
// that is checked has to be made here as well.
inline const QString SizeOutOfRange = QStringLiteral("Size must be betwen 1 and 255.");
// Embedded database settings frame
inline const QString FramePassword = QStringLiteral("&Password:");
inline const QString FrameSavePassword = QStringLiteral("Save password");

// DBF folder kind and its settings frame
inline const QString DbfKindName = QStringLiteral("DBF Files");
// %1 stands at the very start and without quotes, so the message begins with the folder itself.
// TxtFolderMissing and XmlFolderMissing have the same wording and are changed separately.
inline const QString DbfFolderMissing = QStringLiteral("%1 doesn't exists.");
inline const QString DbfDatabaseInfo = QStringLiteral("Database: ");
inline const QString DbfFrameDefinition = QStringLiteral("Definition");
inline const QString DbfFrameDatabase = QStringLiteral("&Database:");
inline const QString DbfFrameBrowse = QStringLiteral("...");
inline const QString DbfSelectFolder = QStringLiteral("Select folder");

// Text-file kind
inline const QString TxtKindName = QStringLiteral("Txt Files");
inline const QString TxtFolderMissing = QStringLiteral("%1 doesn't exists.");
inline const QString TxtTableMissing = QStringLiteral("Table %1 doesn't exists.");
inline const QString TxtDatabaseInfo = QStringLiteral("Database: ");
inline const QString TxtFrameDefinition = QStringLiteral("Definition");
inline const QString TxtFrameDatabase = QStringLiteral("&Database:");
inline const QString TxtFrameBrowse = QStringLiteral("...");
inline const QString TxtSelectFolder = QStringLiteral("Select folder");
inline const QString TxtCannotChangeFolder = QStringLiteral("You can not change database folder.");
// Only the part after the "|" selects files, and there the patterns are parted by ";":
// *.txt;*.csv. The list in parentheses is description, so a new extension has to be added in both
// places.
inline const QString TxtFileFilter = QStringLiteral("All files (*.txt, *.csv)|*.txt;*.csv");
inline const QString TxtTableOutsideFolder =
    QStringLiteral("Table must be in the same folder as defined for a database.");
// Has no marker for a name, unlike DeleteTable: it relies on the selection being visible behind
// the question.
inline const QString TxtDeleteSelectedTable = QStringLiteral("Delete selected table?");

// Text import wizard
inline const QString TxtWizardCaption = QStringLiteral("Text import wizard");
inline const QString TxtWizardDelimitedHint =
    QStringLiteral("- Characters such as commas or tabs separate each field.");
inline const QString TxtWizardDelimited = QStringLiteral("Delimited");
inline const QString TxtWizardFixedHint =
    QStringLiteral("- Fields are aligned in columns with spaces between each field.");
inline const QString TxtWizardFixed = QStringLiteral("Fixed width");
inline const QString TxtWizardHeaderHint = QStringLiteral("- Header (Field names) is included in the file");
inline const QString TxtWizardHasHeader = QStringLiteral("Has header");
// The leading space belongs to the text and sets the heading in from the left edge. The other page
// headings of both wizards, such as TxtWizardSetDelimiter and XmlWizardDefineFields, start with
// one too, so comparing or reusing them needs the space or a trim.
inline const QString TxtWizardChooseType = QStringLiteral(" Choose the file type that best describes your data");
inline const QString TxtWizardTab = QStringLiteral("Tab");
inline const QString TxtWizardSemicolon = QStringLiteral("Semicolon (;)");
inline const QString TxtWizardComma = QStringLiteral("Comma (,)");
inline const QString TxtWizardOther = QStringLiteral("Other");
// The three break hints are separate texts, one for each line of the explanation, so none of them
// contains a line break.
inline const QString TxtWizardBreakHint1 = QStringLiteral("Lines with arrows signify a column break.");
inline const QString TxtWizardBreakHint2 = QStringLiteral("To CREATE a break line, click at the desired position.");
inline const QString TxtWizardBreakHint3 = QStringLiteral("To DELETE a break line, click on the line.");
inline const QString TxtWizardSetDelimiter = QStringLiteral(" Set delimiter");
inline const QString TxtWizardSetWidths = QStringLiteral(" Set field widths");
inline const QString TxtWizardColumnsHint =
    QStringLiteral("This screen lets you select each column and set the data format.");
inline const QString TxtWizardName = QStringLiteral("Name");
inline const QString TxtWizardDataType = QStringLiteral("DataType");
inline const QString TxtWizardSize = QStringLiteral("Size");
inline const QString TxtWizardAdvanced = QStringLiteral("Advanced settings");
inline const QString TxtWizardSelectColumns = QStringLiteral(" Select each columns and set name and data format");
// Code that goes by position depends on this order: "Text" is 0, "Date" is 5 and "Unicode text" is
// 7. Inserting or moving a name shifts those after it, so a new one is best added at the end
// together with whatever interprets the index.
inline const QStringList TxtWizardTypeNames = {
    QStringLiteral("Text"), QStringLiteral("Integer"), QStringLiteral("Float"),
    QStringLiteral("Currency"), QStringLiteral("Boolean"), QStringLiteral("Date"),
    QStringLiteral("Time"), QStringLiteral("Unicode text")};
inline const QString TxtAdvancedCaption = QStringLiteral("Advanced settings");
// The five group headings have no colon; the labels of the entry fields further down do.
// TxtAdvancedCsvFormat and TxtAdvancedTrimStrings are worded as options to switch on or off and go
// without one as well.
inline const QString TxtAdvancedNumbers = QStringLiteral("Numbers");
inline const QString TxtAdvancedDate = QStringLiteral("Date");
inline const QString TxtAdvancedTime = QStringLiteral("Time");
inline const QString TxtAdvancedBool = QStringLiteral("Bool");
inline const QString TxtAdvancedOther = QStringLiteral("Other options");
inline const QString TxtAdvancedThousandSeparator = QStringLiteral("Thousand Separator:");
inline const QString TxtAdvancedDecimalSeparator = QStringLiteral("Decimal Separator:");
inline const QString TxtAdvancedFloatFormat = QStringLiteral("Float Format:");
inline const QString TxtAdvancedDateFormat = QStringLiteral("Date Format:");
inline const QString TxtAdvancedEmptyDate = QStringLiteral("Empty Date:");
inline const QString TxtAdvancedTimeFormat = QStringLiteral("Time Format:");
inline const QString TxtAdvancedEmptyTime = QStringLiteral("Empty Time:");
inline const QString TxtAdvancedTrueValue = QStringLiteral("True Value:");
inline const QString TxtAdvancedFalseValue = QStringLiteral("False Value:");
inline const QString TxtAdvancedCsvFormat = QStringLiteral("Use csv format");
inline const QString TxtAdvancedTrimStrings = QStringLiteral("Trim string fields");

// XML-file kind, its settings frame and the XML import wizard
inline const QString XmlKindName = QStringLiteral("XML");
inline const QString XmlFolderMissing = QStringLiteral("%1 doesn't exists.");
inline const QString XmlTableMissing = QStringLiteral("Table %1 doesn't exists.");
inline const QString XmlDatabaseInfo = QStringLiteral("Database: ");
inline const QString XmlFrameDatabaseName = QStringLiteral("&Database name:");
inline const QString XmlFrameBrowse = QStringLiteral("...");
inline const QString XmlSelectFolder = QStringLiteral("Select folder");
inline const QString XmlCannotChangeFolder = QStringLiteral("You can not change database folder.");
inline const QString XmlFileFilter = QStringLiteral("XML files (*.xml)|*.xml");
inline const QString XmlTableOutsideFolder =
    QStringLiteral("Table must be in the same folder as defined for a database.");
inline const QString XmlDeleteSelectedTable = QStringLiteral("Delete selected table?");
inline const QString XmlWizardCaption = QStringLiteral("Xml import wizard");
inline const QString XmlWizardChooseRecord = QStringLiteral(" Choose the the first recod node");
inline const QString XmlWizardDefineFields = QStringLiteral(" Define fields");
inline const QString XmlWizardAttributesAsFields = QStringLiteral("Attributes are fields");
inline const QString XmlWizardExpandNodeAsFields = QStringLiteral("Expand nodes as fields");
inline const QString XmlWizardColumn = QStringLiteral("Column");
inline const QString XmlWizardDataType = QStringLiteral("DataType");
inline const QString XmlWizardSize = QStringLiteral("Size");
inline const QString XmlWizardAdvanced = QStringLiteral("Advanced settings");
// Positions 0 to 6 run parallel to TxtWizardTypeNames, though some words differ ("String" for
// "Text", "Bool" for "Boolean"). At 7 the lists part: "DateTime" here, "Unicode text" there, and
// "Memo" at 8 has no counterpart. An index from one wizard therefore cannot be looked up in the
// other's list.
inline const QStringList XmlWizardTypeNames = {
    QStringLiteral("String"), QStringLiteral("Integer"), QStringLiteral("Float"),
    QStringLiteral("Currency"), QStringLiteral("Bool"), QStringLiteral("Date"),
    QStringLiteral("Time"), QStringLiteral("DateTime"), QStringLiteral("Memo")};
inline const QString XmlAdvancedCaption = QStringLiteral("Advanced settings");
inline const QString XmlAdvancedNumbers = QStringLiteral("Numbers");
inline const QString XmlAdvancedDate = QStringLiteral("Date");
inline const QString XmlAdvancedTime = QStringLiteral("Time");
// This group, with its format and empty-value labels below, has no match among the text wizard's
// settings, whose type list has no "DateTime" either.
inline const QString XmlAdvancedDateTime = QStringLiteral("DateTime");
inline const QString XmlAdvancedBool = QStringLiteral("Bool");
inline const QString XmlAdvancedThousandSeparator = QStringLiteral("Thousand Separator:");
inline const QString XmlAdvancedDecimalSeparator = QStringLiteral("Decimal Separator:");
inline const QString XmlAdvancedDateFormat = QStringLiteral("Date Format:");
inline const QString XmlAdvancedEmptyDate = QStringLiteral("Empty Date:");
inline const QString XmlAdvancedTimeFormat = QStringLiteral("Time Format:");
inline const QString XmlAdvancedEmptyTime = QStringLiteral("Empty Time:");
inline const QString XmlAdvancedDateTimeFormat = QStringLiteral("DateTime Format:");
inline const QString XmlAdvancedEmptyDateTime = QStringLiteral("Empty DateTime:");
inline const QString XmlAdvancedTrueValue = QStringLiteral("True Value:");
inline const QString XmlAdvancedFalseValue = QStringLiteral("False Value:");

// Wizard base form: the program's texts its buttons and caption are made of
inline const QString WizardPrevious = QStringLiteral("&Previous");
inline const QString WizardNext = QStringLiteral("&Next");
inline const QString WizardCancel = QStringLiteral("&Cancel");
inline const QString WizardFinish = QStringLiteral("&Finish");
// This word and WizardOf are joined with numbers, as in "step 2 of 4". Neither contains a space,
// so the joining code has to supply them, and the order of the parts is fixed there and not by
// these texts.
inline const QString WizardStep = QStringLiteral("step");
inline const QString WizardOf = QStringLiteral("of");

// Connection-string kinds and the Excel and Access files kind
inline const QString AdoConnectionStringInfo = QStringLiteral("Connection string:");
inline const QString NotConnected = QStringLiteral("The connection is not open");
inline const QString MdbXlsKindName = QStringLiteral("Excel and Access files");
inline const QString MdbXlsReadOnly = QStringLiteral("Excel and Access files are read here and never written");
inline const QString AdoKindName = QStringLiteral("ADO");
// %1 is the provider named in the connection string; the text suits the case in which
// AdoConnectionTarget has no translation for it.
inline const QString AdoProviderNotSupported = QStringLiteral("Provider %1 cannot be used on this system");
// This text and AdoDsnSuffix match the two cases in which QtDatabaseName raises. Neither repeats
// the connection string, which can contain a password.
inline const QString AdoNoSource = QStringLiteral("The connection string names neither a data source (DSN=) nor a driver (DRIVER=)");
inline const QString AdoDsnSuffix = QStringLiteral("A connection string holding \".dsn\" can only name a file data source (FILEDSN=)");
inline const QString AdoFrameConnectionString = QStringLiteral("Connection String");
// The "&" stands inside the word, so the button reads "Define" and answers to Alt+F.
inline const QString AdoFrameDefine = QStringLiteral("De&fine");
inline const QString OdbcSourceFormCaption = QStringLiteral("ODBC data source");
inline const QString OdbcSourceFormSources = QStringLiteral("Data sources");
inline const QString OdbcSourceFormDrivers = QStringLiteral("Drivers");
inline const QString OdbcSourceFormString = QStringLiteral("Connection string");
inline const QString AdoLoginCancelled = QStringLiteral("Login cancelled");
// The file errors tell three cases apart: no file at that path (this one), a file that cannot be
// read as an Access database (MdbFileUnreadable), and a format that is not recognised at all
// (MdbXlsUnknownFile). In each, %1 is the file.
inline const QString MdbFileMissing = QStringLiteral("Cannot find the Access database file %1");
inline const QString MdbFileUnreadable = QStringLiteral("%1 is not an Access database file or is damaged");
inline const QString MdbXlsUnknownFile = QStringLiteral("Unrecognized database format '%1'.");
inline const QString MdbXlsFrameFileName = QStringLiteral("Filename");
inline const QString MdbXlsFrameBrowse = QStringLiteral("...");
inline const QString MdbXlsFrameReadOnly = QStringLiteral("Read only (does not lock Excel file)");
// Files are selected by the patterns after the "|", here three extensions; the description repeats
// them and has to be kept in step.
inline const QString MdbXlsFileFilter = QStringLiteral("All Files (*.xls;*.xlsx;*.mdb)|*.xls;*.xlsx;*.mdb");

} // namespace ConnectionTexts
