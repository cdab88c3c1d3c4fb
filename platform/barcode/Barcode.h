#pragma once

#include "platform/barcode/BarcodeSymbol.h"
#include "platform/barcode/BarcodeTypes.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;

// A barcode drawn into a rectangle of a painter, by its settings: the
// symbology and the text to encode, the narrowest bar's width in device
// pixels, a rotation, the human-readable text and where it goes, and a QR
// code's quiet zone, byte encoding and error correction.
//
// A linear symbol starts at the rectangle's left edge, ModuleWidth a
// module, its bars as high as the rectangle less the text line. A QR code
// with its quiet zone fills the rectangle. Angle turns the drawing
// counter-clockwise about its top-left corner, so that its turned extent
// starts at the rectangle's top-left corner; at 90 and 270 degrees the bars
// run along the rectangle's width. A text the symbology cannot encode draws
// nothing.
class Barcode
{
public:
    BarcodeTypes::TBarcodeType Typ = BarcodeTypes::bcCodeEAN13;
    QString Text;
    double ModuleWidth = 1;
    // The wide-to-narrow ratio is kept for the settings' sake: zint fixes
    // the ratios of its symbologies.
    double Ratio = 2.0;
    double Angle = 0;
    BarcodeTypes::TBarcodeOption ShowText = BarcodeTypes::bcoNone;
    BarcodeTypes::TShowTextPosition ShowTextPosition = BarcodeTypes::stpTopLeft;
    bool CheckSum = false;
    int QuietZone = 4;
    BarcodeTypes::TQRCodeEncoding Encoding = BarcodeTypes::qrAuto;
    BarcodeTypes::TErrorCorrectionLevel ErrorCorrectionLevel = BarcodeTypes::eclLow;
    QRect Rect;
    QFont Font;
    QColor FontColor = Qt::black;

    // The symbol of Text by these settings; nullopt when it cannot be
    // encoded (and for an empty text).
    std::optional<BarcodeSymbol> Symbol() const;
    // The human-readable line ShowText asks for, by the encoded symbol.
    QString ReadableText(const BarcodeSymbol &Symbol) const;
    // Draws the symbol into Rect; false when there was nothing to draw.
    bool DrawBarcode(QPainter &Painter) const;

private:
    void DrawLinear(QPainter &Painter, const BarcodeSymbol &Symbol) const;
    void DrawMatrix(QPainter &Painter, const BarcodeSymbol &Symbol) const;
    // Turns the painter so that a drawing of Width by Height at (0, 0)
    // lands, turned by Angle, at Rect's top-left corner.
    void Turn(QPainter &Painter, double Width, double Height) const;
    // True when Angle stands the drawing on its side.
    bool Upright() const;
};
