#pragma once

#include <QString>

// The user-facing texts, keys and file names of the report designer.
namespace ReportDesignerTexts {

inline const QString AlreadyPresent = QStringLiteral("There is already ReportDesigner present in the program.");
inline const QString ReportNotAssigned = QStringLiteral("Report must be assigned");

inline const QString Caption = QStringLiteral("Report designer");
inline const QString CaptionWithFile = QStringLiteral("Report designer - ");
inline const QString Running = QStringLiteral(" (running)");
inline const QString SaveChanges = QStringLiteral("Report was changed. Save changes?");

// The missing event procedure question: "The " value " method referenced by "
// component "." property " does not exist. Remove the reference?".
inline const QString MissingMethodThe = QStringLiteral("The ");
inline const QString MissingMethodReferencedBy = QStringLiteral(" method referenced by ");
inline const QString MissingMethodRemove = QStringLiteral(" does not exist. Remove the reference?");

inline const QString ProcedurePrefix = QStringLiteral("PROCEDURE ");
inline const QString EventPrefix = QStringLiteral("On");
inline const QString OnPrint = QStringLiteral("OnPrint");
inline const QString OnBeforePrint = QStringLiteral("OnBeforePrint");

// The report file and its sections.
inline const QString Filter = QStringLiteral("Reports (*.rpt)");
inline const QString DefaultExtension = QStringLiteral("rpt");
inline const QString SectionInfo = QStringLiteral("INFO");
inline const QString SectionPage = QStringLiteral("PAGE");
inline const QString SectionCode = QStringLiteral("CODE");

// The layout form and page of a new design.
inline const QString DesignFormName = QStringLiteral("Form1");
inline const QString NewPageName = QStringLiteral("qzrPage1");

// The settings file and its keys.
inline const QString SettingsSubFolder = QStringLiteral("Juxtorn\\Brimvale");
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
inline const QString MenuEdit = QStringLiteral("Edit");
inline const QString MenuView = QStringLiteral("View");
inline const QString MenuHelp = QStringLiteral("Help");
inline const QString New = QStringLiteral("New");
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

// The About message: the engine's name, an empty line and a contact line.
inline const QString AboutText = QStringLiteral("qzReport\n\nJuxtorn, Brim Vale report designer");

} // namespace ReportDesignerTexts
