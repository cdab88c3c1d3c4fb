#pragma once

#include <QObject>

// The settings of a barcode with the names stored layouts use for them.
namespace BarcodeTypes {
Q_NAMESPACE

// The symbology.
enum TBarcodeType : quint8 {
    bcCode_2_5_interleaved,
    bcCode_2_5_industrial,
    bcCode_2_5_matrix,
    bcCode39,
    bcCode39Extended,
    bcCode128A,
    bcCode128B,
    bcCode128C,
    bcCode93,
    bcCode93Extended,
    bcCodeMSI,
    bcCodePostNet,
    bcCodeCodabar,
    bcCodeEAN8,
    bcCodeEAN13,
    bcCodeUPC_A,
    bcCodeUPC_E0,
    bcCodeUPC_E1,
    bcCodeUPC_Supp2,
    bcCodeUPC_Supp5,
    bcCodeEAN128A,
    bcCodeEAN128B,
    bcCodeEAN128C,
    bcCodeQR
};
Q_ENUM_NS(TBarcodeType)

// Which human-readable text goes with the bars: none, the encoded text,
// the symbology's name, or both.
enum TBarcodeOption : quint8 { bcoNone, bcoCode, bcoTyp, bcoBoth };
Q_ENUM_NS(TBarcodeOption)

// Where that text goes: above or below the bars, at their left or right
// end or centred.
enum TShowTextPosition : quint8 {
    stpTopLeft, stpTopRight, stpTopCenter, stpBottomLeft, stpBottomRight, stpBottomCenter
};
Q_ENUM_NS(TShowTextPosition)

// How a QR code's text becomes its bytes.
enum TQRCodeEncoding : quint8 { qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM };
Q_ENUM_NS(TQRCodeEncoding)

// A QR code's error correction: about 7, 15, 25 and 30 percent.
enum TErrorCorrectionLevel : quint8 { eclLow, eclMedium, eclQuartile, eclHigh };
Q_ENUM_NS(TErrorCorrectionLevel)

} // namespace BarcodeTypes
