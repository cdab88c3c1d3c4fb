#pragma once

#include <QString>

namespace BarcodeTexts {

// The encoder's own reason follows.
inline const QString CannotEncodeQrCode = QStringLiteral("Cannot encode QR code: %1");

} // namespace BarcodeTexts
