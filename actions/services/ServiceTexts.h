#pragma once

#include <QString>

// The texts of the outside services' interfaces.
namespace ServiceTexts {

inline const QString AddressNotSet = QStringLiteral(
    "The address of an outside service is not set: key \"%1\" in section [Services] of \"Shared.ini\".");

} // namespace ServiceTexts
