#pragma once

#include <QSize>

// How the preview fits a page into its view: the page box's size for a
// zoom mode, and the zoom steps.
namespace PreviewZoom {

enum TZoom { tzWholePage, tzPageWidth, tzZoomPercent };

// The page box for a page PaperWidth × PaperHeight (tenths of a
// millimetre, in the page's orientation) in a view of Client pixels.
QSize BoxSize(TZoom Zoom, int PaperWidth, int PaperHeight, QSize Client, int ZoomPercent, int ScreenPixelsPerInch);
// The zoom percentage a box of BoxWidth pixels shows the page at.
int PercentOf(int BoxWidth, int PaperWidth, int ScreenPixelsPerInch);
// The zoom percentages a zoom step gives (a quarter more or less).
inline int ZoomedIn(int Percent) { return Percent + Percent / 4; }
inline int ZoomedOut(int Percent) { return Percent - Percent / 4; }
// Percentages the preview takes: 11 to 499.
inline bool Acceptable(int Percent) { return Percent > 10 && Percent < 500; }

} // namespace PreviewZoom
