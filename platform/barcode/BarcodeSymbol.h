#pragma once

#include "platform/barcode/BarcodeTypes.h"

#include <QList>
#include <QRectF>
#include <QString>

// One barcode or QR code symbol as zint encodes it: its dark rectangles in
// module units and its human-readable text. No quiet zone is part of it.
//
// A linear symbol is Columns() modules wide; its bars' vertical extents are
// fractions of the bar height (0 at the top, 1 at the bottom), since the
// height is the drawing's choice (PostNet's short bars are 0.5 high). A QR
// code's rectangles are in modules both ways, Columns() by Rows().
class BarcodeSymbol
{
public:
    struct Options
    {
        BarcodeTypes::TBarcodeType Type = BarcodeTypes::bcCodeEAN13;
        // Adds the optional check digit of the symbologies that have one.
        bool CheckSum = false;
        BarcodeTypes::TQRCodeEncoding Encoding = BarcodeTypes::qrAuto;
        BarcodeTypes::TErrorCorrectionLevel ErrorCorrectionLevel = BarcodeTypes::eclLow;
    };

    // Raises with zint's reason when the symbology cannot encode Text.
    static BarcodeSymbol Encode(const QString &Text, const Options &Settings);

    bool IsMatrix() const { return m_matrix; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    const QList<QRectF> &Bars() const { return m_bars; }
    // The text a reader would show: check digits included, GS1 AIs in
    // parentheses; the encoded text where the symbology has none.
    QString Text() const { return m_text; }

    // The widths of the alternating dark and light runs along the middle of
    // a linear symbol, in modules, starting with a bar.
    QList<int> Runs() const;

private:
    bool m_matrix = false;
    int m_columns = 0;
    int m_rows = 0;
    QList<QRectF> m_bars;
    QString m_text;
};
