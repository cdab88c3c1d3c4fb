/*
 * Joins a recording device to the canvas that paints on it and reports when the recording is
 * finished.
 */
#include "report/TqzMetafileCanvas.h"

namespace MetafileCanvasDetail {

RecorderHolder::RecorderHolder(RecordedPage *Page, int Width, int Height, int PixelsPerInchX, int PixelsPerInchY,
                               std::function<void()> OnClosed)
    : m_recorder(std::make_unique<PageRecorder>(Page, Width, Height, PixelsPerInchX, PixelsPerInchY))
    , m_onClosed(std::move(OnClosed))
{
}

RecorderHolder::~RecorderHolder()
{
    // The TCanvas base is already destroyed here, while m_recorder still lives until this body
    // ends.
    if (m_onClosed)
        m_onClosed();
}

} // namespace MetafileCanvasDetail

TqzMetafileCanvas::TqzMetafileCanvas(RecordedPage *Page, int Width, int Height, int PixelsPerInchX,
                                     int PixelsPerInchY, std::function<void()> OnClosed)
    : RecorderHolder(Page, Width, Height, PixelsPerInchX, PixelsPerInchY, std::move(OnClosed))
    , TCanvas(m_recorder.get())
{
}
