#pragma once

#include <QString>

// The texts of the outside services' interfaces.
namespace ServiceTexts {

inline const QString AddressNotSet = QStringLiteral(
    "The address of an outside service is not set: key \"%1\" in section [Services] of \"Shared.ini\".");

// The shop and product catalogue REST clients.
inline const QString RestUserAgent
    = QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");
inline const QString RestErrorCode = QStringLiteral("Error %1");
inline const QString OpenCartKeyLineBreak = QStringLiteral("The shop's secret key holds a line break");

// The accounting service's REST client.
inline const QString FortnoxSaveError = QStringLiteral("Error %1, %2");
inline const QString FortnoxPageNotList = QStringLiteral("Page %1 of the list answer is no \"%2\" list");

// The workforce service's interface: an array type it does not declare.
inline const QString FlexForceUnknownArrayType = QStringLiteral("Unknown array type \"%1\" of the workforce service");

} // namespace ServiceTexts
