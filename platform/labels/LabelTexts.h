/*
 * Holds label message wording, with %1 left for the caller to fill.
 */
#pragma once

#include <QString>

namespace LabelTexts {

inline const QString EngineNotInstalled = QStringLiteral("Label engine %1 is not installed on this system.");

} // namespace LabelTexts
