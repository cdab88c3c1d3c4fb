#pragma once

#include "platform/chart/ChartModel.h"

#include <QRect>

class QPainter;

// Draws a chart into a box of any paint device (an image, a recorded report
// page, a PDF page): the background, the title above, the legend at the
// right, and either a pie of the first series or the axes with every
// series. The painter's state is kept.
//
// On axis charts a point's X is its place along the category axis; the
// texts of the first series that has any label that axis, otherwise its
// scale does. Bars of several series stand side by side in each slot. The
// 3-D look gives the plot a back wall, bars and areas faces of depth, lines
// a ribbon and the pie a rim.
class ChartRenderer
{
public:
    static void Draw(QPainter &Painter, const QRect &Box, const ChartModel &Model);
};
