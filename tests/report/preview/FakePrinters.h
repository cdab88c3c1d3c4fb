/*
 * Replaces the real print system with an in-memory one, so that dialogs can list, open and query
 * printers on a machine that has none. The system's Names and Open functions are what a printer
 * calls; Open builds a new target from a capability record. The target answers questions from that
 * record and ignores every job call.
 */
#pragma once

#include "report/PrintTarget.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"

#include <QImage>

// A print system of two printers that print nowhere, for the dialogs'
// tests: "Alpha" (A4 and Letter, two-sided) and "Beta" (A5 only).
class FakePrintTarget : public PrintTarget
{
public:
    explicit FakePrintTarget(PrinterCapabilities Capabilities)
        : m_capabilities(std::move(Capabilities))
    {
    }
    int PixelsPerInchX() const override { return m_capabilities.PixelsPerInchX; }
    int PixelsPerInchY() const override { return m_capabilities.PixelsPerInchY; }
    QPoint PhysicalOffset() const override { return {}; }
    void ApplyDeviceMode(const TqzPageSettings &, bool) override {}
    void BeginDoc(const QString &, TqzPageSettings::TPaperOrientation) override {}
    void NewPage() override {}
    void EndDoc() override {}
    void Abort() override {}
    TCanvas *Canvas() override { return &m_canvas; }
    PrinterCapabilities Capabilities() const override { return m_capabilities; }

private:
    PrinterCapabilities m_capabilities;
    // Must stay declared before m_canvas: members are initialised in this order, and the canvas
    // takes the image's address.
    QImage m_image{QImage(10, 10, QImage::Format_RGB32)};
    TCanvas m_canvas{&m_image};
};

inline TqzPrinter::PrinterSystem FakePrinterSystem()
{
    TqzPrinter::PrinterSystem system;
    system.Names = [] { return QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}; };
    // A name other than "Alpha" gets the second record, unknown names included.
    system.Open = [](const QString &name) -> std::unique_ptr<PrintTarget> {
        PrinterCapabilities caps;
        if (name == QLatin1String("Alpha")) {
            caps.PixelsPerInchX = caps.PixelsPerInchY = 600;
            // Sizes are in tenths of a millimetre: 2100 by 2970 is 210 by 297 mm.
            caps.Papers = {{9, QStringLiteral("A4"), 2100, 2970, QStringLiteral("iso_a4_210x297mm")},
                           {1, QStringLiteral("Letter"), 2159, 2794, QStringLiteral("na_letter_8.5x11in")}};
            caps.Duplex = true;
        } else {
            // Resolution and Duplex keep the defaults of PrinterCapabilities here.
            caps.Papers = {{11, QStringLiteral("A5"), 1480, 2100, QStringLiteral("iso_a5_148x210mm")}};
        }
        return std::make_unique<FakePrintTarget>(caps);
    };
    return system;
}
