#pragma once

#include "platform/printing/PrinterCapabilities.h"
#include "report/TqzPageSettings.h"

#include <QPoint>
#include <QString>

class TCanvas;

// The device a page printer's PrintDoc sends sheets to: a printer's job
// (print jobs, sheet sides, a canvas in device pixels) behind an interface,
// so that the sequence of a print run can be followed without paper.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    // The device's logical resolution.
    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
    // The printable area's offset from the paper's corner, device pixels.
    virtual QPoint PhysicalOffset() const = 0;

    // Puts paper kind, custom size and duplex into the device's settings
    // before a job starts.
    virtual void ApplyDeviceMode(const TqzPageSettings &Settings, bool Duplex) = 0;
    // Starts a job with its title and orientation; its first sheet side is
    // open.
    virtual void BeginDoc(const QString &Title, TqzPageSettings::TPaperOrientation Orientation) = 0;
    // The next sheet side.
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Drops the job in progress.
    virtual void Abort() = 0;
    // The canvas of the open sheet side.
    virtual TCanvas *Canvas() = 0;
    // The printer's papers, sources, resolutions and duplex; none by
    // default.
    virtual PrinterCapabilities Capabilities() const { return {}; }
};
