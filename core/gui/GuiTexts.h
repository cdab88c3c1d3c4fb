#pragma once

#include <QString>

// The user-facing texts of the shared controls.
namespace GuiTexts {

inline const QString LabelMenuCopy = QStringLiteral("Kopiraj");
inline const QString MainSettingsSection = QStringLiteral("MainSettings");

} // namespace GuiTexts
