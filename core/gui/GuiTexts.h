#pragma once

#include <QString>

// The user-facing texts of the shared controls.
namespace GuiTexts {

inline const QString LabelMenuCopy = QStringLiteral("Kopiraj");
inline const QString MainSettingsSection = QStringLiteral("MainSettings");

// The styles of the expression highlighting
inline const QString ExprAttrIdentifier = QStringLiteral("Identifier");
inline const QString ExprAttrReservedWord = QStringLiteral("Reserved Word");
inline const QString ExprAttrSpace = QStringLiteral("Space");
inline const QString ExprAttrString = QStringLiteral("String");

} // namespace GuiTexts
