#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The stored placement of a window: left, top, right and bottom edge and a
// maximised flag (1 or 0) joined by "|", for example 10|20|810|620|0.
// ";" is read like "|".
struct PlacementText
{
    static QString format(const QRect &geometry, bool maximized);

    struct Applied
    {
        QRect geometry;
        bool maximize = false;
    };

    // The geometry after applying text to geometry on a screen of the given
    // size. Left and top are taken when greater than 0 and less than the
    // screen's width or height; width (right - left) and height (bottom -
    // top) when greater than 0 and less than the screen's. A field that is
    // missing or not a number ends the reading; what was taken stays.
    static Applied apply(const QString &text, QRect geometry, const QSize &screen);
};
