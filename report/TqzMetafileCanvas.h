#pragma once

#include "report/PageRecorder.h"
#include "report/TCanvas.h"

#include <functional>
#include <memory>

namespace MetafileCanvasDetail {
// Holds the recording device of a TqzMetafileCanvas; a base class so that
// it outlives the canvas's painter, and the close notice comes after the
// page is complete.
class RecorderHolder
{
protected:
    RecorderHolder(RecordedPage *Page, int Width, int Height, int PixelsPerInchX, int PixelsPerInchY,
                   std::function<void()> OnClosed);
    ~RecorderHolder();

    std::unique_ptr<PageRecorder> m_recorder;
    std::function<void()> m_onClosed;
};
} // namespace MetafileCanvasDetail

// The canvas of a recorded page: everything drawn on it is recorded into
// the page; closing (destroying) the canvas completes the page.
class TqzMetafileCanvas : private MetafileCanvasDetail::RecorderHolder, public TCanvas
{
public:
    // OnClosed runs once the page is complete.
    TqzMetafileCanvas(RecordedPage *Page, int Width, int Height, int PixelsPerInchX, int PixelsPerInchY,
                      std::function<void()> OnClosed = {});
};
