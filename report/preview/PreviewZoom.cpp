/*
 * Computes the pixel size of the box a page is shown in, and the percentage a given box width
 * amounts to. Paper lengths are divided by 254 to get inches.
 */
#include "report/preview/PreviewZoom.h"

#include "report/ReportUnits.h"

#include <cmath>

namespace PreviewZoom {

namespace {

int round(double value)
{
    return RoundToEven(value);
}

} // namespace

QSize BoxSize(TZoom Zoom, int PaperWidth, int PaperHeight, QSize Client, int ZoomPercent, int ScreenPixelsPerInch)
{
    if (PaperWidth <= 0 || PaperHeight <= 0)
        return {};
    const double aspect = double(PaperHeight) / PaperWidth;
    const double inches = PaperWidth / 254.0;
    switch (Zoom) {
    case tzWholePage: {
        // For 2100 x 2970 in a view of 400 x 605, height 600 needs width 424. That exceeds 400, so
        // the width becomes 400 - 8 = 392 and the height 554.
        int height = Client.height() - 5;
        int width = round(height / aspect);
        if (Client.width() < width) {
            width = Client.width() - Client.width() / 50;
            height = round(width / (double(PaperWidth) / PaperHeight));
        }
        return {width, height};
    }
    case tzPageWidth: {
        const int height = round(aspect * (Client.width() - 30));
        return {round(height / aspect), height};
    }
    case tzZoomPercent:
        break;
    }
    // 2100 at 96 pixels per inch and 100 percent gives 794 x 1123.
    const int width = round(inches * ScreenPixelsPerInch * ZoomPercent / 100.0);
    return {width, round(aspect * width)};
}

int PercentOf(int BoxWidth, int PaperWidth, int ScreenPixelsPerInch)
{
    const int pageWidth = round(PaperWidth / 254.0 * ScreenPixelsPerInch);
    return pageWidth > 0 ? round(double(BoxWidth) / pageWidth * 100) : 100;
}

} // namespace PreviewZoom
