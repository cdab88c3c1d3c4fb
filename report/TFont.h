#pragma once

#include "core/script/TMessageType.h"
#include "report/GraphicsTypes.h"
#include "report/TColor.h"

#include <QFont>
#include <QObject>
#include <QString>

// A font as stored layouts describe it. Height is in device pixels at
// PixelsPerInch (negative: the character height without internal leading,
// as fonts are usually given); Size is the point size, and the pixel height
// is MulDiv(Size, PixelsPerInch, 72). Orientation is the angle of the
// baseline in tenths of a degree, counter-clockwise. Width, when not 0, is
// the average character width in pixels the font is stretched to.
class TFont : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(Graphics::TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(Graphics::TFontStyles Style READ Style WRITE SetStyle)
    Q_PROPERTY(Graphics::TFontQuality Quality READ Quality WRITE SetQuality)

public:
    // "Tahoma", 8 points at the screen resolution, window text colour, the
    // default character set.
    Q_INVOKABLE explicit TFont(QObject *parent = nullptr);

    TFontCharset Charset() const { return FCharset; }
    TColor Color() const { return FColor; }
    int Height() const { return FHeight; }
    QString Name() const { return FName; }
    int Orientation() const { return FOrientation; }
    Graphics::TFontPitch Pitch() const { return FPitch; }
    int Size() const;
    Graphics::TFontStyles Style() const { return FStyle; }
    Graphics::TFontQuality Quality() const { return FQuality; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    int Width() const { return FWidth; }

    void SetCharset(TFontCharset Value);
    void SetColor(TColor Value);
    void SetHeight(int Value);
    void SetName(const QString &Value);
    void SetOrientation(int Value);
    void SetPitch(Graphics::TFontPitch Value);
    void SetSize(int Value);
    void SetStyle(Graphics::TFontStyles Value);
    void SetQuality(Graphics::TFontQuality Value);
    // The resolution Height is given in; changing it keeps Height, so the
    // point size follows (set it before the size, as a canvas does).
    void SetPixelsPerInch(int Value);
    void SetWidth(int Value);

    // Copies every setting, then fires OnChange once. A font of another
    // resolution keeps its point size: the height is worked out anew.
    void Assign(const TFont &Source);

    // The font as Qt draws it: the pixel size of the height, no kerning (as
    // on the platform), stretched to Width. The orientation is the drawing
    // canvas's business.
    QFont toQFont() const;
    // The pixel size of the character height.
    int PixelSize() const;
    // Counts the changes of every setting, the resolution included, so that
    // a drawing surface knows when the Qt font it made is out of date.
    quint64 Generation() const { return FGeneration; }

    TNotifyEvent OnChange;

private:
    void Changed();

    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int FHeight = -11;
    QString FName = QStringLiteral("Tahoma");
    int FOrientation = 0;
    Graphics::TFontPitch FPitch = Graphics::fpDefault;
    Graphics::TFontStyles FStyle;
    Graphics::TFontQuality FQuality = Graphics::fqDefault;
    int FPixelsPerInch = 96;
    int FWidth = 0;
    quint64 FGeneration = 0;
};
