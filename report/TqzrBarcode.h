#pragma once

#include "platform/barcode/Barcode.h"
#include "platform/barcode/BarcodeTypes.h"
#include "report/TqzrPrintable.h"

#include <memory>

class TCanvas;
class TqzRPNExpr;

// An element that prints a barcode or a QR code of the value of Code, an
// expression of the report's environment evaluated anew before every print
// (a failing evaluation encodes its message). The box is filled white and
// the symbol drawn into it; an empty value leaves the box white. Modul, the
// narrowest bar, counts screen pixels, so the printed symbol is as wide on
// paper as in the design view. Nothing prints in the direct PDF and no frame
// is drawn.
class TqzrBarcode : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(int Modul READ Modul WRITE SetModul)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(BarcodeTypes::TBarcodeType BarcodeType READ BarcodeType WRITE SetBarcodeType)
    Q_PROPERTY(QString Code READ Code WRITE SetCode)
    Q_PROPERTY(double Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(BarcodeTypes::TBarcodeOption ShowText READ ShowText WRITE SetShowText)
    Q_PROPERTY(bool CheckSum READ CheckSum WRITE SetCheckSum)
    Q_PROPERTY(BarcodeTypes::TShowTextPosition ShowTextPosition READ ShowTextPosition WRITE SetShowTextPosition)
    Q_PROPERTY(int QuietZone READ QuietZone WRITE SetQuietZone)
    Q_PROPERTY(BarcodeTypes::TQRCodeEncoding Encoding READ Encoding WRITE SetEncoding)
    Q_PROPERTY(BarcodeTypes::TErrorCorrectionLevel ErrorCorrectionLevel READ ErrorCorrectionLevel WRITE
                   SetErrorCorrectionLevel)

public:
    Q_INVOKABLE explicit TqzrBarcode(QObject *owner = nullptr);
    ~TqzrBarcode() override;

    int Modul() const { return FModul; }
    void SetModul(int Value) { FModul = Value; }
    double Ratio() const { return FBarcode.Ratio; }
    void SetRatio(double Value) { FBarcode.Ratio = Value; }
    BarcodeTypes::TBarcodeType BarcodeType() const { return FBarcode.Typ; }
    void SetBarcodeType(BarcodeTypes::TBarcodeType Value) { FBarcode.Typ = Value; }
    QString Code() const;
    // During a run (once prepared) the new expression is compiled and
    // evaluated at once; a failure there empties the barcode's text.
    void SetCode(const QString &Value);
    double Angle() const { return FBarcode.Angle; }
    void SetAngle(double Value) { FBarcode.Angle = Value; }
    BarcodeTypes::TBarcodeOption ShowText() const { return FBarcode.ShowText; }
    void SetShowText(BarcodeTypes::TBarcodeOption Value) { FBarcode.ShowText = Value; }
    bool CheckSum() const { return FBarcode.CheckSum; }
    void SetCheckSum(bool Value) { FBarcode.CheckSum = Value; }
    BarcodeTypes::TShowTextPosition ShowTextPosition() const { return FBarcode.ShowTextPosition; }
    void SetShowTextPosition(BarcodeTypes::TShowTextPosition Value) { FBarcode.ShowTextPosition = Value; }
    int QuietZone() const { return FBarcode.QuietZone; }
    void SetQuietZone(int Value) { FBarcode.QuietZone = Value; }
    BarcodeTypes::TQRCodeEncoding Encoding() const { return FBarcode.Encoding; }
    void SetEncoding(BarcodeTypes::TQRCodeEncoding Value) { FBarcode.Encoding = Value; }
    BarcodeTypes::TErrorCorrectionLevel ErrorCorrectionLevel() const { return FBarcode.ErrorCorrectionLevel; }
    void SetErrorCorrectionLevel(BarcodeTypes::TErrorCorrectionLevel Value) { FBarcode.ErrorCorrectionLevel = Value; }

    // The text the symbol encodes: the last value of Code.
    QString BarcodeText() const { return FBarcode.Text; }

    // The design view on a canvas at screen resolution: the sample
    // "123456789" while there is no text.
    virtual void Paint(TCanvas &Canvas);

    // Compiles Code (a syntax error stops the run) and registers the
    // element with the bands of the datasets its summaries and fields read.
    void Prepare() override;
    void PrepareForPrint() override;
    void Print(int OfsX, int OfsY) override;

private:
    // Draws the barcode into Box of Canvas, a module being Modul screen
    // pixels at the canvas's horizontal resolution.
    void DrawInto(TCanvas &Canvas, const QRect &Box, int PixelsPerInch);

    std::unique_ptr<TqzRPNExpr> FExpression;
    Barcode FBarcode;
    int FModul = 1;
};
