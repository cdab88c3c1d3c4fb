#pragma once

#include <QColor>

// The automatic colours of series and pie slices: distinct, saturated, none
// of them white or black, repeating after the last.
namespace ChartPalette {

int Count();
QColor At(int Index);
// Colour, or the palette's colour at Index when Colour is not valid.
QColor Pick(const QColor &Colour, int Index);

} // namespace ChartPalette
