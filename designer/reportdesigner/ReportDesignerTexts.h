/*
 * Gathers the report designer's wording, file names, section names and settings keys as shared
 * constants. They are inline, so the units that include the header use the same objects rather
 * than copies of their own. Sentences that carry a name are kept in pieces, with the blanks at the
 * joins inside the pieces, so the code that puts them together adds none. Some values are more
 * than wording: section names, settings keys and the names ClassOf compares are matched by code or
 * stored in files, and changing them changes behaviour.
 */
#pragma once

#include <QString>
#include <QStringList>

// The user-facing texts, keys and file names of the report designer.
namespace ReportDesignerTexts {

inline const QString AlreadyPresent = QStringLiteral("There is already ReportDesigner present in the program.");
inline const QString ReportNotAssigned = QStringLiteral("Report must be assigned");

inline const QString Caption = QStringLiteral("Report designer");
// The blank at the end and the one at the start of Running let the parts be joined as they are:
// "Report designer - Sales.rpt (running)".
inline const QString CaptionWithFile = QStringLiteral("Report designer - ");
inline const QString Running = QStringLiteral(" (running)");
inline const QString SaveChanges = QStringLiteral("Report was changed. Save changes?");

// The missing event procedure question: "The " value " method referenced by "
// component "." property " does not exist. Remove the reference?".
inline const QString MissingMethodThe = QStringLiteral("The ");
// Put together, the question reads "The Label1OnPrint method referenced by Label1.OnPrint does not
// exist. Remove the reference?".
inline const QString MissingMethodReferencedBy = QStringLiteral(" method referenced by ");
inline const QString MissingMethodRemove = QStringLiteral(" does not exist. Remove the reference?");

inline const QString ProcedurePrefix = QStringLiteral("PROCEDURE ");
// Both event names below start with this prefix; taking off its two characters leaves Print and
// BeforePrint.
inline const QString EventPrefix = QStringLiteral("On");
inline const QString OnPrint = QStringLiteral("OnPrint");
inline const QString OnBeforePrint = QStringLiteral("OnBeforePrint");

// The report file and its sections.
inline const QString Filter = QStringLiteral("Reports (*.rpt)");
// Without a dot, and the same ending as in Filter; if the two differ, a file saved with the
// default ending drops out of the open dialog's list.
inline const QString DefaultExtension = QStringLiteral("rpt");
// ReadReportFile and WriteReportFile share these three names. With a changed name the reader no
// longer finds that section in reports saved before.
inline const QString SectionInfo = QStringLiteral("INFO");
inline const QString SectionPage = QStringLiteral("PAGE");
inline const QString SectionCode = QStringLiteral("CODE");

// The layout form and page of a new design.
inline const QString DesignFormName = QStringLiteral("Form1");
inline const QString NewPageName = QStringLiteral("qzrPage1");

// The settings file and its keys.
inline const QString SettingsSubFolder = QStringLiteral("Juxtorn\\Brimvale");
// Section and key names live on in the users' settings files: after a rename, values stored under
// the old name are no longer found.
inline const QString SectionFormPlacement = QStringLiteral("FormPlacement");
inline const QString KeyObjectInspector = QStringLiteral("ObjectInspector");
inline const QString KeyCodeWindow = QStringLiteral("CodeWindow");
inline const QString SectionSettings = QStringLiteral("Settings");
inline const QString KeyGridX = QStringLiteral("GridX");
inline const QString KeyGridY = QStringLiteral("GridY");
inline const QString KeySnapToGrid = QStringLiteral("SnapToGrid");
inline const QString WindowId = QStringLiteral("TqzrDesignForm");

// Menus, actions and panels.
inline const QString MenuFile = QStringLiteral("File");
// The menu and command texts hold no ampersand, so Qt gives them no mnemonic key, unlike the
// item-list buttons further down.
inline const QString MenuEdit = QStringLiteral("Edit");
inline const QString MenuView = QStringLiteral("View");
inline const QString MenuHelp = QStringLiteral("Help");
inline const QString New = QStringLiteral("New");
// The three dots follow the usual convention for commands that ask for something before they act.
inline const QString Open = QStringLiteral("Open...");
inline const QString Save = QStringLiteral("Save");
inline const QString SaveAs = QStringLiteral("Save as...");
inline const QString Import = QStringLiteral("Import...");
inline const QString Export = QStringLiteral("Export...");
inline const QString Preview = QStringLiteral("Preview");
inline const QString Exit = QStringLiteral("Exit");
inline const QString Cut = QStringLiteral("Cut");
inline const QString Copy = QStringLiteral("Copy");
inline const QString Paste = QStringLiteral("Paste");
inline const QString Delete = QStringLiteral("Delete");
inline const QString GridOptions = QStringLiteral("Grid options");
inline const QString MemoryTables = QStringLiteral("Memory Tables");
inline const QString ObjectInspector = QStringLiteral("Object inspector");
inline const QString Code = QStringLiteral("Code");
inline const QString Help = QStringLiteral("Help");
inline const QString About = QStringLiteral("About");
inline const QString Select = QStringLiteral("Select");
inline const QString Properties = QStringLiteral("Properties");
inline const QString Structure = QStringLiteral("Structure");
inline const QString BringToFront = QStringLiteral("Bring To Front");
inline const QString SendToBack = QStringLiteral("Send To Back");
// A band on the design surface shows its level after this.
inline const QString BandLevel = QStringLiteral("Level ");

// The About message: the engine's name, an empty line and a contact line.
inline const QString AboutText = QStringLiteral("qzReport\n\nJuxtorn, Brim Vale report designer");

// A stored window position whose fields are not whole numbers.
inline const QString NotAValidInteger = QStringLiteral("'%1' is not a valid integer value");

// The designer options dialog (its group is "Grid options", as the command).
inline const QString OptionsCaption = QStringLiteral("Designer options");
inline const QString OptionsSnapToGrid = QStringLiteral("Snap to grid");
inline const QString OptionsGridSize = QStringLiteral("Grid size:");
inline const QString OptionsGridX = QStringLiteral("X");
inline const QString OptionsGridY = QStringLiteral("Y");
inline const QString OptionsOK = QStringLiteral("OK");
inline const QString OptionsCancel = QStringLiteral("Cancel");

// The expression editor.
inline const QString ExprEditorCaption = QStringLiteral("Define expression");
// Page titles and button captions are separate texts: DataField is one word here, while
// ButtonDataField has two.
inline const QString PageDataField = QStringLiteral("DataField");
inline const QString PageVariable = QStringLiteral("Variable");
inline const QString PageControl = QStringLiteral("Control");
inline const QString PageFunctions = QStringLiteral("Functions");
inline const QString NoCategory = QStringLiteral("No category");
inline const QString FunctionsHelp = QStringLiteral(
    "Click on the function to get description. Double click on the function to get it into expression field.");
inline const QString LabelDescription = QStringLiteral("Description:");
inline const QString LabelExpression = QStringLiteral("Expression:");
inline const QString LabelTestResult = QStringLiteral("Test result:");
inline const QString ButtonTest = QStringLiteral("Test");
inline const QString ButtonDataField = QStringLiteral("Data field");
inline const QString ButtonVariable = QStringLiteral("Variable");
inline const QString ButtonOK = QStringLiteral("OK");
inline const QString ButtonCancel = QStringLiteral("Cancel");
// The words of the parameter type letters in a function's signature.
inline const QString ParamData = QStringLiteral("data");
inline const QString ParamBool = QStringLiteral("bool");
inline const QString ParamDate = QStringLiteral("date");
inline const QString ParamNumber = QStringLiteral("number");
inline const QString ParamString = QStringLiteral("string");
inline const QString ParamAny = QStringLiteral("any");
inline const QString ParamUnknown = QStringLiteral("unknown");

// The item list, the OK/Cancel dialog and the memory-table windows.
inline const QString ItemsAdd = QStringLiteral("&Add");
inline const QString ItemsEdit = QStringLiteral("&Edit");
inline const QString ItemsDelete = QStringLiteral("&Delete");
// The P is underlined since C already belongs to Close; A, E, D, P and C thus stay distinct within
// the list.
inline const QString ItemsCopy = QStringLiteral("Co&py");
inline const QString ItemsClose = QStringLiteral("&Close");
// With the item's name between the two pieces this reads "Delete Orders?"; DeleteSelectedItems is
// the fixed wording for several.
inline const QString DeleteItemStart = QStringLiteral("Delete ");
inline const QString DeleteItemEnd = QStringLiteral("?");
inline const QString DeleteSelectedItems = QStringLiteral("Delete selected items?");
// O and C here, N and F in the two labels below: four different keys, so they can share a window
// without clashing.
inline const QString EditOK = QStringLiteral("&OK");
inline const QString EditCancel = QStringLiteral("&Cancel");
inline const QString MemTablesCaption = QStringLiteral("MemTablesForm");
inline const QString AddMemTable = QStringLiteral("Add memory table");
inline const QString EditMemTable = QStringLiteral("Edit memory table");
// In a QLabel the ampersand works only once the label has a buddy; without one it is drawn as a
// plain character.
inline const QString LabelName = QStringLiteral("&Name:");
inline const QString LabelFields = QStringLiteral("&Fields:");
inline const QString ColumnFieldName = QStringLiteral("Field Name");
inline const QString ColumnDataType = QStringLiteral("Data Type");
inline const QString ColumnSize = QStringLiteral("Size");
inline const QString DefineName = QStringLiteral("Define name.");
// "Field with name " + the name + " already exists."
inline const QString FieldExistsStart = QStringLiteral("Field with name ");
inline const QString FieldExistsEnd = QStringLiteral(" already exists.");
inline const QString UnknownDataType = QStringLiteral("Unknown Data Type.");
// The limits are written out in the text, so whatever checks the size has to use the same 1 and
// 250.
inline const QString SizeRange = QStringLiteral("Insert size between 1 and 250.");
// The data types a memory-table field offers, in the order of their stored
// index.
inline const QStringList MemTableDataTypes{QStringLiteral("String"), QStringLiteral("Integer"),
                                           QStringLiteral("Float"), QStringLiteral("Date"),
                                           QStringLiteral("Bool")};

// The code window: its commands, its completion lines and the control
// groups its "Insert..." offers.
inline const QString CodeInsert = QStringLiteral("Insert...");
inline const QString CodeToggleBreakpoint = QStringLiteral("Toggle Breakpoint");
inline const QString CodeStepOver = QStringLiteral("Step Over");
inline const QString CodeTraceInto = QStringLiteral("Trace Into");
inline const QString CodeRun = QStringLiteral("Run");
inline const QString CodeStop = QStringLiteral("Stop");
inline const QString CodeEvaluate = QStringLiteral("Evaluate");
// A font family name, not wording, so it must not be translated.
inline const QString CodeGutterFont = QStringLiteral("Terminal");
// allNames puts this after a variable's name and a colon, as in "Total: Variable".
inline const QString CompletionVariable = QStringLiteral("Variable");
inline const QString CompletionDataset = QStringLiteral("Dataset");
// A whole line, unlike the two above. The part before the colon has to equal PrinterName, or the
// list would propose a name that ClassOf doesn't recognise.
inline const QString CompletionPrinter = QStringLiteral("Printer: Printer");
inline const QString PrinterName = QStringLiteral("Printer");
// ClassOf knows this name before a dot, but allNames doesn't propose it: a font is reached through
// its owner, as in "Label1.Font.".
inline const QString FontName = QStringLiteral("Font");
inline const QString InsertGroupReport = QStringLiteral("Report");
inline const QString InsertGroupBands = QStringLiteral("Bands");
inline const QString InsertGroupControls = QStringLiteral("Controls");
inline const QString InsertPrinterControl = QStringLiteral("Printer: TqzPrinter");
// Goes between a dataset's name and a field's name; with the end piece it gives
// "Orders.Value('Price')".
inline const QString InsertFieldValue = QStringLiteral(".Value('");
inline const QString InsertFieldValueEnd = QStringLiteral("')");

// The evaluate window.
inline const QString EvaluateCaption = QStringLiteral("Evaluate");
inline const QString EvaluateExpression = QStringLiteral("Expression:");
inline const QString EvaluateButton = QStringLiteral("E&valuate");
inline const QString EvaluateResult = QStringLiteral("Result:");

// The picture open dialog of picture file properties.
inline const QString OpenPicture = QStringLiteral("Open");
// Qt separates the entries by two semicolons and the patterns within one by blanks; the first
// entry is the one preselected, and the second admits any other file type.
inline const QString PictureFilter =
    QStringLiteral("All pictures (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff *.ico *.emf *.wmf);;All files (*)");

} // namespace ReportDesignerTexts
