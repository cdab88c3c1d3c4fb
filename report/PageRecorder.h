#pragma once

#include "report/RecordedPage.h"

#include <QPaintDevice>

#include <memory>

class RecordingPaintEngine;

// A paint device that records every drawing made on it into a
// RecordedPage: state changes (pen, brush, font, background, transform,
// clipping) and primitives, texts and images (each image kept once per
// page). The page is complete when the painter on the device ends.
class PageRecorder : public QPaintDevice
{
public:
    // Records into Page (not owned, it must outlive the recorder) a page of
    // Width × Height pixels at the given resolution.
    PageRecorder(RecordedPage *Page, int Width, int Height, int PixelsPerInchX, int PixelsPerInchY);
    ~PageRecorder() override;
    PageRecorder(const PageRecorder &) = delete;
    PageRecorder &operator=(const PageRecorder &) = delete;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    int m_dpiX;
    int m_dpiY;
    std::unique_ptr<RecordingPaintEngine> m_engine;
};
