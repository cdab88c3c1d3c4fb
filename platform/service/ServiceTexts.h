#pragma once

#include <QString>

// The texts of the service control layer.
namespace ServiceTexts {

inline const QString NoReaction = QStringLiteral("Service did not react within timeframe given");
inline const QString CannotStop = QStringLiteral("Service cannot be Stopped");
inline const QString NotFound = QStringLiteral("Service not found");

} // namespace ServiceTexts
