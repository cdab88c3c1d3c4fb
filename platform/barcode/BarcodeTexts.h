/*
 * Keeps the barcode messages and symbology names in one place. The messages carry a %1 that the
 * caller fills through arg, and the names are looked up by the type's number.
 */
#pragma once

#include "platform/barcode/BarcodeTypes.h"

#include <QString>

#include <array>

namespace BarcodeTexts {

// The encoder's own reason follows.
inline const QString CannotEncodeQrCode = QStringLiteral("Cannot encode QR code: %1");
inline const QString CannotEncodeBarcode = QStringLiteral("Cannot encode barcode: %1");
// Fills the placeholder of CannotEncodeBarcode: nine digits for an EAN-8 read "more than 8
// digits".
inline const QString TooManyDigits = QStringLiteral("more than %1 digits");

// The symbologies' names for the human-readable line, in the order of
// TBarcodeType.
inline const std::array<const char *, 24> TypeNames = {
    "2 of 5 interleaved", "2 of 5 industrial", "2 of 5 matrix", "Code 39",          "Code 39 Extended",
    "Code 128A",          "Code 128B",         "Code 128C",     "Code 93",          "Code 93 Extended",
    "MSI",                "PostNet",           "Codabar",       "EAN-8",            "EAN-13",
    "UPC-A",              "UPC-E0",            "UPC-E1",        "UPC Supp2",        "UPC Supp5",
    "EAN-128A",           "EAN-128B",          "EAN-128C",      "QR Code"};

inline QString TypeName(BarcodeTypes::TBarcodeType Type)
{
    // The number is the index, so table and enumeration must change together; at raises for a
    // number past the end.
    return QString::fromLatin1(TypeNames.at(size_t(Type)));
}

} // namespace BarcodeTexts
