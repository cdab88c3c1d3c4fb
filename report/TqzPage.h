#pragma once

#include "report/RecordedPage.h"
#include "report/TqzPageSettings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TqzMetafileCanvas;
class TqzPages;

// Something drawn onto a page each time it is prepared, with a rectangle on
// the page (tenths of a millimetre) that the preview can click.
class TSpecialPageObject
{
public:
    virtual ~TSpecialPageObject() = default;
    // Draws the object onto the canvas of the page being prepared.
    virtual void Print(QObject *Sender) = 0;
    virtual void Click() {}

    int FWidth = 0;
    int FTop = 0;
    int FHeight = 0;
    int FLeft = 0;
};

// One recorded page of the page store: its drawing (in memory, or swapped
// out to the store's swap file), title, orientation, background picture and
// special objects.
class TqzPage
{
public:
    explicit TqzPage(TqzPages *APages);
    ~TqzPage();
    TqzPage(const TqzPage &) = delete;
    TqzPage &operator=(const TqzPage &) = delete;

    // A new canvas recording this page at the printer's resolution; the
    // caller owns it, and the page is not swapped out while it is open.
    std::unique_ptr<TqzMetafileCanvas> OpenPage();
    bool HasOpenCanvas() const { return m_openCanvases > 0; }

    // The settings' paper size when the page's orientation is theirs,
    // swapped otherwise.
    int PaperWidth() const;
    int PaperHeight() const;

    // The recorded page, read back from the swap file first when needed.
    RecordedPage *Metafile();

    void AddSpecialPageObject(std::unique_ptr<TSpecialPageObject> ExportObject);
    TSpecialPageObject *GetSpecialPageObject(int Index) const;
    int SpecialPageObjectCount() const { return int(FSpecialPageObjects.size()); }

    QString FPageTitle;
    TqzPageSettings::TPaperOrientation FOrientation = TqzPageSettings::poPortrait;
    QString FBackground;
    // The recorded page's size in device pixels.
    int FWidth = 0;
    int FHeight = 0;

    bool InMemory() const { return FInMemory; }
    bool IsSwaped() const { return FIsSwaped; }
    qint64 SwapPosition() const { return FSwapPosition; }
    qint64 SwapSize() const { return FSwapSize; }

private:
    friend class TqzPages;

    TqzPages *FPages;
    RecordedPage FMetafile;
    std::vector<std::unique_ptr<TSpecialPageObject>> FSpecialPageObjects;
    bool FInMemory = true;
    bool FIsSwaped = false;
    qint64 FSwapPosition = 0;
    qint64 FSwapSize = 0;
    int m_openCanvases = 0;
};
