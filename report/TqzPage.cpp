/*
 * Keeps one page's recording, hands out canvases that write to it and fetches it from the swap
 * file on demand. The count of open canvases is what holds off swapping in TqzPages.
 */
#include "report/TqzPage.h"

#include "report/TqzMetafileCanvas.h"
#include "report/TqzPages.h"
#include "report/TqzPrinter.h"

TqzPage::TqzPage(TqzPages *APages)
    : FPages(APages)
{
}

TqzPage::~TqzPage() = default;

std::unique_ptr<TqzMetafileCanvas> TqzPage::OpenPage()
{
    const TqzPrinter *printer = FPages->Printer();
    // Counted before TrimMemory runs below, which would otherwise be free to swap this page out.
    ++m_openCanvases;
    // The close callback captures this page, so the page must outlive the canvas.
    auto canvas = std::make_unique<TqzMetafileCanvas>(&FMetafile, FWidth, FHeight, printer->PixelsPerInchX(),
                                               printer->PixelsPerInchY(), [this] {
                                                   --m_openCanvases;
                                                   FInMemory = true;
                                               });
    FPages->TrimMemory();
    return canvas;
}

int TqzPage::PaperWidth() const
{
    const TqzPageSettings *settings = FPages->Printer()->PageSettings();
    // For a portrait page under landscape A4 settings the settings answer 2970 by 2100, so the
    // swap gives 2100.
    return FOrientation == settings->Orientation() ? settings->PaperWidth() : settings->PaperHeight();
}

int TqzPage::PaperHeight() const
{
    const TqzPageSettings *settings = FPages->Printer()->PageSettings();
    return FOrientation == settings->Orientation() ? settings->PaperHeight() : settings->PaperWidth();
}

RecordedPage *TqzPage::Metafile()
{
    if (FIsSwaped && !FInMemory)
        FPages->swapIn(this);
    return &FMetafile;
}

void TqzPage::AddSpecialPageObject(std::unique_ptr<TSpecialPageObject> ExportObject)
{
    FSpecialPageObjects.push_back(std::move(ExportObject));
}

TSpecialPageObject *TqzPage::GetSpecialPageObject(int Index) const
{
    return FSpecialPageObjects.at(size_t(Index)).get();
}
