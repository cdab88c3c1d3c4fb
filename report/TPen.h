#pragma once

#include "core/script/TMessageType.h"
#include "report/GraphicsTypes.h"
#include "report/TColor.h"

#include <QObject>
#include <QPen>

// The pen lines and outlines are drawn with. Width is in device pixels; 0
// and 1 both draw one pixel.
class TPen : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(Graphics::TPenMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(Graphics::TPenStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)

public:
    // Black, solid, copy mode, one pixel wide.
    Q_INVOKABLE explicit TPen(QObject *parent = nullptr);

    TColor Color() const { return FColor; }
    Graphics::TPenMode Mode() const { return FMode; }
    Graphics::TPenStyle Style() const { return FStyle; }
    int Width() const { return FWidth; }

    void SetColor(TColor Value);
    void SetMode(Graphics::TPenMode Value);
    void SetStyle(Graphics::TPenStyle Value);
    void SetWidth(int Value);

    // Copies every setting, then fires OnChange once.
    void Assign(const TPen &Source);

    // The pen as Qt draws it: dashes only at one pixel (wider pens are
    // solid, as on the platform), round ends for wide pens.
    QPen toQPen() const;

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clBlack;
    Graphics::TPenMode FMode = Graphics::pmCopy;
    Graphics::TPenStyle FStyle = Graphics::psSolid;
    int FWidth = 1;
};
