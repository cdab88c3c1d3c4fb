#pragma once

#include <QString>

// The user-facing texts of the object inspector and its editors.
namespace PropertyGridTexts {

// The colour editor's entry that opens the colour dialog.
inline const QString OtherColor = QStringLiteral("Other...");

// The collection editor: its caption is "Editing " + component name + "."
// + property name.
inline const QString Editing = QStringLiteral("Editing ");
inline const QString Add = QStringLiteral("Add");
inline const QString Delete = QStringLiteral("Delete");
inline const QString Up = QStringLiteral("Up");
inline const QString Down = QStringLiteral("Down");

// The grid's column titles.
inline const QString Property = QStringLiteral("Property");
inline const QString Value = QStringLiteral("Value");

} // namespace PropertyGridTexts
