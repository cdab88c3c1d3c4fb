/*
 * Keeps the wording of the form-design tools in one place, as constants that code reads directly.
 * They are inline, so every source file that includes the header shares one object for each text.
 * Messages with %1 or %2 are patterns to be filled through QString::arg before they are shown.
 */
#pragma once

#include <QString>
#include <QStringList>

// The user-facing texts of the form-design toolkit: the string-list editor,
// the menu designer and the property editors they come with.
namespace FormDesignTexts {

// The string-list editor.
inline const QString EditStrings = QStringLiteral("Edit strings");
inline const QString OK = QStringLiteral("OK");
inline const QString Cancel = QStringLiteral("Cancel");
inline const QString FontName = QStringLiteral("Font name");
inline const QString FontSize = QStringLiteral("Font size");
inline const QString Bold = QStringLiteral("Bold");
inline const QString Italic = QStringLiteral("Italic");
inline const QString Underline = QStringLiteral("Underline");
inline const QString AlignLeft = QStringLiteral("Align left");
inline const QString Center = QStringLiteral("Center");
inline const QString AlignRight = QStringLiteral("Align right");
inline const QString Bullets = QStringLiteral("Bullets");
inline const QString FontColor = QStringLiteral("Font color");
// The sizes are texts in ascending order, ready for a list; code that sets a font has to convert
// the chosen one to a number.
inline const QStringList FontSizes = {
    QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
    QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("20"),
    QStringLiteral("24"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};

// The menu designer.
inline const QString NewMenu = QStringLiteral("New menu");
inline const QString NewSubmenu = QStringLiteral("New submenu");
inline const QString Delete = QStringLiteral("Delete");
inline const QString NewMenuItemCaption = QStringLiteral("Menu item");
// Written without the space of the caption above, so it has the form of an identifier.
inline const QString NewMenuItemName = QStringLiteral("MenuItem");

// The property editors.
inline const QString UnknownValue = QStringLiteral("(Unknown)");
// Complete as it stands, whereas the messages that follow take arguments: the range text filled
// with 0 and 255 reads "Value must be between 0 and 255".
inline const QString InvalidPropertyValue = QStringLiteral("Invalid property value");
// Formatted with the lowest and the highest value of the type.
inline const QString OutOfRange = QStringLiteral("Value must be between %1 and %2");
// A text that is no whole number.
inline const QString NotAnInteger = QStringLiteral("'%1' is not a valid integer value");
// A component's new name.
inline const QString NotAComponentName = QStringLiteral("'%1' is not a valid component name");
// The argument is the name already in use, shown here without quotes.
inline const QString ComponentNameTaken = QStringLiteral("A component named %1 already exists");
inline const QString False = QStringLiteral("False");
inline const QString True = QStringLiteral("True");
// The parentheses set this entry apart from the name of a real key.
inline const QString NoShortCut = QStringLiteral("(None)");
// The order follows the numeric modal results of the VCL: mrNone is at position 0, mrOk at 1,
// mrCancel at 2, and so on to mrYesToAll at 14. Sorting the list or inserting a name in the middle
// would break that match between position and value.
inline const QStringList ModalResults = {
    QStringLiteral("mrNone"),   QStringLiteral("mrOk"),       QStringLiteral("mrCancel"),
    QStringLiteral("mrAbort"),  QStringLiteral("mrRetry"),    QStringLiteral("mrIgnore"),
    QStringLiteral("mrYes"),    QStringLiteral("mrNo"),       QStringLiteral("mrClose"),
    QStringLiteral("mrHelp"),   QStringLiteral("mrTryAgain"), QStringLiteral("mrContinue"),
    QStringLiteral("mrAll"),    QStringLiteral("mrNoToAll"),  QStringLiteral("mrYesToAll")};


} // namespace FormDesignTexts
