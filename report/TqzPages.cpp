/*
 * Owns the recorded pages and limits how many keep their drawing in memory. FMemoryList names the
 * pages that count towards the limit, oldest first: Add and swapIn append to it, and TrimMemory
 * takes from its front. Clear must run with swapping turned on before a swap file exists, and
 * until then TrimMemory does nothing.
 */
#include "report/TqzPages.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/TqzPrinter.h"

#include <QDir>

TqzPages::TqzPages(TqzPrinter *APrinter)
    : FPrinter(APrinter)
{
}

TqzPages::~TqzPages()
{
    // FMemoryList holds plain pointers into FItems, so it is emptied before the pages are freed.
    FMemoryList.clear();
    FItems.clear();
    FSwapStream.reset();
}

int TqzPages::Add()
{
    auto page = std::make_unique<TqzPage>(this);
    const TqzPageSettings *settings = FPrinter->PageSettings();
    // The pixel size is fixed here from the current settings; later changes of paper or printer do
    // not touch it.
    page->FWidth = FPrinter->MMToPixH(settings->PaperWidth());
    page->FHeight = FPrinter->MMToPixV(settings->PaperHeight());
    page->FOrientation = settings->Orientation();
    page->FBackground = FPrinter->Background();
    TqzPage *added = page.get();
    FItems.push_back(std::move(page));
    // Trimming waits until the page's canvas is open, so the new page is
    // never the one swapped out.
    if (FPrinter->SwapPages() > 0)
        FMemoryList.append(added);
    return Count() - 1;
}

void TqzPages::Clear()
{
    FMemoryList.clear();
    FItems.clear();
    FSwapStream.reset();
    if (FPrinter->SwapPages() <= 0)
        return;
    const QString folder = FPrinter->SwapPath().isEmpty() ? QDir::tempPath() : FPrinter->SwapPath();
    auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(ReportTexts::SwapFilePrefix.left(3) + "XXXXXX"));
    // If this throws, the old pages are already gone and the store has no swap file.
    if (!file->open())
        throw Exception(QStringLiteral("%1: %2").arg(file->fileTemplate(), file->errorString()));
    // Asking for the name makes the file appear in the folder.
    file->fileName();
    FSwapStream = std::move(file);
}

TqzPage *TqzPages::GetItem(int Index) const
{
    return FItems.at(size_t(Index)).get();
}

QString TqzPages::SwapName() const
{
    return FSwapStream ? FSwapStream->fileName() : QString();
}

void TqzPages::remember(TqzPage *Page)
{
    FMemoryList.append(Page);
    TrimMemory();
}

void TqzPages::TrimMemory()
{
    // Pages raised into swapping while no swap file exists stay in memory
    // until the next document.
    if (!FSwapStream)
        return;
    const int limit = FPrinter->SwapPages();
    qsizetype index = 0;
    // With a limit of 2 and pages A (open), B and C, A is skipped, B goes out and the loop stops.
    // After a removal the index stays, as the next page has moved into that place.
    while (FMemoryList.size() > limit && index < FMemoryList.size()) {
        TqzPage *oldest = FMemoryList.at(index);
        if (oldest->HasOpenCanvas()) {
            ++index;
            continue;
        }
        FMemoryList.removeAt(index);
        swapOut(oldest);
    }
}

void TqzPages::swapOut(TqzPage *Page)
{
    // A page that was written before still has its bytes in the file, so dropping the copy in
    // memory is enough.
    if (!Page->FIsSwaped && Page->FInMemory) {
        const QByteArray &bytes = Page->FMetafile.Bytes();
        // Writing at the end keeps earlier positions valid: pages of 500 and 300 bytes start at 0
        // and 500.
        const qint64 position = FSwapStream->size();
        if (!FSwapStream->seek(position) || FSwapStream->write(bytes) != bytes.size())
            throw Exception(FSwapStream->errorString());
        FSwapStream->flush();
        // Recorded after the write has succeeded; a failed write throws with the drawing still in
        // memory.
        Page->FSwapPosition = position;
        Page->FSwapSize = bytes.size();
        Page->FIsSwaped = true;
    }
    Page->FMetafile.Clear();
    Page->FInMemory = false;
}

void TqzPages::swapIn(TqzPage *Page)
{
    if (!FSwapStream || !FSwapStream->seek(Page->FSwapPosition))
        throw Exception(FSwapStream ? FSwapStream->errorString() : QString());
    const QByteArray bytes = FSwapStream->read(Page->FSwapSize);
    // A short read throws before the page is touched, so it still counts as swapped out.
    if (bytes.size() != Page->FSwapSize)
        throw Exception(FSwapStream->errorString());
    Page->FMetafile.SetBytes(bytes);
    Page->FInMemory = true;
    // The page rejoins the list as the newest, which may push an older one out.
    remember(Page);
}
