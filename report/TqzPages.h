#pragma once

#include "report/TqzPage.h"

#include <QList>
#include <QTemporaryFile>

#include <memory>
#include <vector>

class TqzPrinter;

// The recorded pages of a page printer. With SwapPages above 0 only that
// many closed pages keep their drawing in memory; older ones are written
// once, in order, to a private swap file ("qzP" and a unique suffix in
// SwapPath or the temporary folder) and read back when asked for. The swap
// file holds nothing but the pages' bytes; each page knows its position and
// length. Clearing the store removes the file.
class TqzPages
{
public:
    explicit TqzPages(TqzPrinter *APrinter);
    ~TqzPages();
    TqzPages(const TqzPages &) = delete;
    TqzPages &operator=(const TqzPages &) = delete;

    // A new page of the printer's paper size and orientation; its index.
    int Add();
    // Frees every page; a swap file is closed and removed, and a new one is
    // created when the printer's SwapPages is above 0.
    void Clear();
    TqzPage *GetItem(int Index) const;
    int Count() const { return int(FItems.size()); }

    TqzPrinter *Printer() const { return FPrinter; }
    // The swap file's full name; empty when there is none.
    QString SwapName() const;

    // Swaps out the oldest closed pages beyond SwapPages (after canvases
    // close; a page with an open canvas is never swapped out).
    void TrimMemory();

private:
    friend class TqzPage;
    void remember(TqzPage *Page);
    void swapOut(TqzPage *Page);
    void swapIn(TqzPage *Page);

    TqzPrinter *FPrinter;
    std::vector<std::unique_ptr<TqzPage>> FItems;
    std::unique_ptr<QTemporaryFile> FSwapStream;
    QList<TqzPage *> FMemoryList;
};
