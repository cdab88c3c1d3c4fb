/*
 * Finds the regions by scanning the image row by row and flood-filling from each matching pixel
 * not yet seen. One mark per pixel is shared by the scan and the fill, so a region is counted
 * once.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include <vector>

// The connected regions (four-neighbour) of exactly Colour in Image with at
// least MinPixels pixels: how many bars, slices or marks of one colour a
// rendering shows.
inline int ColourBlobs(const QImage &Image, const QColor &Colour, int MinPixels)
{
    // QColor::rgb() has full alpha, so a translucent pixel of the same red, green and blue does
    // not match.
    const QRgb wanted = Colour.rgb();
    std::vector<char> seen(size_t(Image.width() * Image.height()), 0);
    int blobs = 0;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            if (seen[size_t(y * Image.width() + x)] || Image.pixel(x, y) != wanted)
                continue;
            int pixels = 0;
            std::vector<QPoint> pending{{x, y}};
            seen[size_t(y * Image.width() + x)] = 1;
            while (!pending.empty()) {
                const QPoint at = pending.back();
                pending.pop_back();
                ++pixels;
                for (const QPoint next : {at + QPoint(1, 0), at - QPoint(1, 0), at + QPoint(0, 1), at - QPoint(0, 1)}) {
                    if (!Image.rect().contains(next))
                        continue;
                    char &mark = seen[size_t(next.y() * Image.width() + next.x())];
                    if (!mark && Image.pixel(next) == wanted) {
                        // Marked when pushed, not when popped: a pixel reached from two neighbours
                        // would otherwise be stacked and counted twice.
                        mark = 1;
                        pending.push_back(next);
                    }
                }
            }
            // With MinPixels 5, a speck of 4 pixels is dropped.
            if (pixels >= MinPixels)
                ++blobs;
        }
    }
    return blobs;
}
