#pragma once

#include "report/ReportTypes.h"
#include "report/TqzrPrintable.h"

#include <QList>

class TCanvas;
class TqzrCustomBand;

// An element that holds other elements, or bands, and prints them at
// positions relative to its own top-left corner: a group of elements that
// moves as one, or a small band structure beside other elements. Bands
// inside a frame leave the page's print position where the frame's own
// band had it, also when they broke the page. The frame prints nothing of
// its own, and nothing at all in the direct PDF.
class TqzrFrame : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(ReportTypes::TSortOrder Sort READ Sort WRITE SetSort)

public:
    Q_INVOKABLE explicit TqzrFrame(QObject *owner = nullptr);

    ReportTypes::TSortOrder Sort() const { return FSort; }
    void SetSort(ReportTypes::TSortOrder Value) { FSort = Value; }
    // Set by Prepare: the frame holds bands rather than elements.
    bool SubBands() const { return FSubBands; }

    bool AcceptsControls() const override { return true; }

    // The design view on a canvas at screen resolution: a silver box with
    // the class name in its middle.
    virtual void Paint(TCanvas &Canvas);

    // Collects the child bands by Top (and builds their structure) or the
    // child elements in Sort order, and prepares them.
    void Prepare() override;
    // Bands print through their printer-path entry at the frame's offsets;
    // elements make one pass at the frame's position.
    void Print(int OfsX, int OfsY) override;

private:
    void PrintBands();
    void PrintElements(int OfsX, int OfsY);

    bool FSubBands = false;
    QList<TqzrCustomBand *> FBands;
    QList<TqzrPrintable *> FElements;
    ReportTypes::TSortOrder FSort = ReportTypes::soTopLeft;
};
