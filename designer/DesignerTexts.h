#pragma once

#include <QString>

// The user-facing texts and setting names of the designer, exactly as users
// and stored settings know them.
namespace DesignerTexts {

inline const QString ProgramTitle = QStringLiteral("Brim Vale Designer");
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
inline const QString ScriptExtension = QStringLiteral("juxscript");

// Bottom tabs
inline const QString TabProjectNotes = QStringLiteral("Projects notes");
inline const QString TabMessages = QStringLiteral("Messages");
inline const QString TabCallStack = QStringLiteral("Call Stack");
inline const QString TabWatches = QStringLiteral("Watches");
inline const QString TabDebugInfo = QStringLiteral("Debug info");
inline const QString WatchNameColumn = QStringLiteral("Watch Name");
inline const QString WatchValueColumn = QStringLiteral("Value");

// Menus
inline const QString MenuFile = QStringLiteral("File");
inline const QString MenuEdit = QStringLiteral("Edit");
inline const QString MenuView = QStringLiteral("View");
inline const QString MenuProject = QStringLiteral("Project");
inline const QString MenuRun = QStringLiteral("Run");
inline const QString MenuHelp = QStringLiteral("Help");

// The settings file
inline const QString SettingsSubFolder = QStringLiteral("Juxtorn\\Brimvale");
inline const QString SectionPositions = QStringLiteral("Positions");
inline const QString KeyEditPanel = QStringLiteral("EditPanel");
inline const QString KeyInfoPanel = QStringLiteral("InfoPanel");
inline const QString FormName = QStringLiteral("MainDesignerForm");

} // namespace DesignerTexts
