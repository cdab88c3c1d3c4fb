/*
 * Pairs a colour with a fill style, announces changes through a callback and converts the pair to
 * a QBrush for painting.
 */
#pragma once

#include "core/script/TMessageType.h"
#include "report/GraphicsTypes.h"
#include "report/TColor.h"

#include <QBrush>
#include <QObject>

// The brush areas are filled with.
class TBrush : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(Graphics::TBrushStyle Style READ Style WRITE SetStyle)

public:
    // White, solid.
    Q_INVOKABLE explicit TBrush(QObject *parent = nullptr);

    TColor Color() const { return FColor; }
    Graphics::TBrushStyle Style() const { return FStyle; }

    void SetColor(TColor Value);
    void SetStyle(Graphics::TBrushStyle Value);

    // Copies every setting, then fires OnChange once.
    void Assign(const TBrush &Source);

    QBrush toQBrush() const;

    // May stay empty: Changed tests it before the call. It runs after the fields are updated, so a
    // handler reads the new values.
    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clWhite;
    Graphics::TBrushStyle FStyle = Graphics::bsSolid;
};
