/*
 * Presents a page to be recorded to QPainter as a paint device of fixed size and resolution, while
 * the RecordingPaintEngine it owns does the recording.
 */
#include "report/PageRecorder.h"

#include "report/RecordingPaintEngine.h"

PageRecorder::PageRecorder(RecordedPage *Page, int Width, int Height, int PixelsPerInchX, int PixelsPerInchY)
    : m_width(Width)
    , m_height(Height)
    , m_dpiX(PixelsPerInchX)
    , m_dpiY(PixelsPerInchY)
    , m_engine(std::make_unique<RecordingPaintEngine>(Page, Width, Height, PixelsPerInchX, PixelsPerInchY))
{
}

// Defined here because the header only declares RecordingPaintEngine, and unique_ptr needs the
// complete type to delete it.
PageRecorder::~PageRecorder() = default;

QPaintEngine *PageRecorder::paintEngine() const
{
    return m_engine.get();
}

int PageRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_width;
    case PdmHeight: return m_height;
    // Derived from pixels and resolution so that the metrics agree: 4960 pixels at 600 per inch
    // are 210 mm.
    case PdmWidthMM: return qRound(m_width * 25.4 / m_dpiX);
    case PdmHeightMM: return qRound(m_height * 25.4 / m_dpiY);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX: return m_dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY: return m_dpiY;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}
