/*
 * Hands out chart colours from a fixed table, by index.
 */
#include "platform/chart/ChartPalette.h"

#include <array>

namespace {

constexpr std::array<QRgb, 12> Colours{
    0xFF0000, 0x00A000, 0xF0C000, 0x0000FF, 0xFF00FF, 0x00A0A0,
    0x800000, 0x808000, 0x000080, 0x800080, 0xFF8000, 0x00FF00,
};

} // namespace

namespace ChartPalette {

int Count()
{
    return int(Colours.size());
}

QColor At(int Index)
{
    // The second remainder lifts negative indexes into range: -1 gives -1 + 12 = 11, the last
    // colour.
    const int count = Count();
    return QColor::fromRgb(Colours[size_t(((Index % count) + count) % count)]);
}

QColor Pick(const QColor &Colour, int Index)
{
    return Colour.isValid() ? Colour : At(Index);
}

} // namespace ChartPalette
