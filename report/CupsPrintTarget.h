#pragma once

#include "platform/printing/PrinterCapabilities.h"
#include "report/PrintTarget.h"

#include <QString>

#include <memory>

// A printer of the print system as the page printer's print target. Each
// job is one PDF document at the printer's resolution, sent when the job
// ends with its title as the job name, the paper of the page settings and
// the sides; copies and collation are already in the document. The
// document addresses the whole sheet, so the physical offset is 0.
class CupsPrintTarget : public PrintTarget
{
public:
    CupsPrintTarget(QString Printer, PrinterCapabilities Capabilities);
    ~CupsPrintTarget() override;

    const QString &Printer() const { return m_printer; }
    PrinterCapabilities Capabilities() const override { return m_capabilities; }
    // The print system's paper name the next job asks for.
    const QString &Media() const { return m_media; }

    int PixelsPerInchX() const override { return m_capabilities.PixelsPerInchX; }
    int PixelsPerInchY() const override { return m_capabilities.PixelsPerInchY; }
    QPoint PhysicalOffset() const override { return QPoint(); }
    void ApplyDeviceMode(const TqzPageSettings &Settings, bool Duplex) override;
    void BeginDoc(const QString &Title, TqzPageSettings::TPaperOrientation Orientation) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    TCanvas *Canvas() override;

private:
    struct Job;

    QString m_printer;
    PrinterCapabilities m_capabilities;
    QString m_media;
    int m_sheetWidth = 2100; // portrait, tenths of a millimetre
    int m_sheetHeight = 2970;
    bool m_duplex = false;
    std::unique_ptr<Job> m_job;
};
