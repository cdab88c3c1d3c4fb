#pragma once

#include <QList>

// The geometry of a ruler's scale, without pixels drawn: how many pixels a
// unit takes, the step between numbered ticks that keeps the numbers
// readable, and where the ticks go. Lengths along the ruler are pixels.
class RulerScale
{
public:
    struct Tick
    {
        int Position = 0; // pixels from the ruler's start
        int Value = 0; // the number written (long ticks only)
        bool Long = false;
    };

    // The scale from Start to End units with extra units before and after,
    // over Pixels pixels; LabelExtent is the room a number needs.
    RulerScale(int Start, int End, int StartMargin, int EndMargin, int Pixels, int LabelExtent);

    double PixPerUnit() const { return m_pixPerUnit; }
    int LongUnit() const { return m_longUnit; }
    int NumberOfUnits() const { return m_numberOfUnits; }

    // Units counted from the start to pixels, and back (pixels counted
    // from 1).
    int UnitToPix(double Units) const;
    double PixToUnit(int Pixels) const;

    // The ticks to draw over a ruler Pixels long: numbered ticks strictly
    // inside it, and a half tick after every step that ends inside the
    // scale.
    QList<Tick> Ticks() const;

private:
    int m_start;
    int m_length;
    int m_startMargin;
    int m_pixels;
    double m_pixPerUnit = 0;
    int m_longUnit = 1;
    int m_numberOfUnits = 0;
};
