#include "core/support/Exception.h"
#include "platform/printing/CupsPrintJob.h"
#include "platform/printing/CupsPrinters.h"
#include "tests/support/CupsTestServer.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

namespace {

class CupsPrinters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!CupsTestServer::Use()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "BRIMVALE_TEST_CUPS_SERVER is not set";
            GTEST_SKIP() << "BRIMVALE_TEST_CUPS_SERVER is not set";
        }
    }
};

const PrinterPaper *paperNamed(const PrinterCapabilities &caps, const QString &name)
{
    for (const PrinterPaper &paper : caps.Papers)
        if (paper.Name == name)
            return &paper;
    return nullptr;
}

} // namespace

TEST_F(CupsPrinters, ListsTheQueuesWithTheDefault)
{
    const InstalledPrinters printers = ReadInstalledPrinters();
    EXPECT_EQ(printers.Names, (QStringList{QStringLiteral("Office"), QStringLiteral("Plain")}));
    ASSERT_GE(printers.DefaultIndex, 0);
    EXPECT_EQ(printers.Names.at(printers.DefaultIndex), QStringLiteral("Office"));
}

TEST_F(CupsPrinters, ReadsPapersWithWindowsCodesAndMargins)
{
    const PrinterCapabilities caps = ReadPrinterCapabilities(QStringLiteral("Office"));
    struct Case
    {
        const char *name;
        quint16 code;
        int width;
        int height;
    };
    const Case cases[] = {
        {"A4", 9, 2100, 2970},           {"Letter", 1, 2159, 2794}, {"Legal", 5, 2159, 3556},
        {"A5", 11, 1480, 2100},          {"Envelope #10", 20, 1048, 2413},
    };
    EXPECT_EQ(caps.Papers.size(), qsizetype(std::size(cases)));
    // The description gives sizes in whole points: a length may be a few
    // tenths of a millimetre off.
    for (const Case &c : cases) {
        const PrinterPaper *paper = paperNamed(caps, QString::fromLatin1(c.name));
        ASSERT_NE(paper, nullptr) << c.name;
        EXPECT_EQ(paper->Code, c.code) << c.name;
        EXPECT_NEAR(paper->Width, c.width, 3) << c.name;
        EXPECT_NEAR(paper->Height, c.height, 3) << c.name;
        EXPECT_EQ(caps.PaperOfCode(c.code), paper) << c.name;
    }
    // The description's imageable area of A4 starts 12 points from the
    // left and 18 from the bottom and ends 12 from the right, 18 from the top.
    const PrinterPaper *a4 = paperNamed(caps, QStringLiteral("A4"));
    EXPECT_EQ(a4->MarginLeft, 42);
    EXPECT_EQ(a4->MarginRight, 42);
    EXPECT_EQ(a4->MarginTop, 64);
    EXPECT_EQ(a4->MarginBottom, 64);
    ASSERT_GE(caps.DefaultPaper, 0);
    EXPECT_EQ(caps.Papers.at(caps.DefaultPaper).Name, QStringLiteral("A4"));
}

TEST_F(CupsPrinters, ReadsResolutionBinsAndDuplex)
{
    const PrinterCapabilities office = ReadPrinterCapabilities(QStringLiteral("Office"));
    EXPECT_EQ(office.PixelsPerInchX, 600);
    EXPECT_EQ(office.PixelsPerInchY, 600);
    EXPECT_EQ(office.Resolutions, (QStringList{QStringLiteral("300x300"), QStringLiteral("600x600")}));
    ASSERT_EQ(office.Bins.size(), 2);
    EXPECT_EQ(office.Bins.at(0).Code, 1);
    EXPECT_EQ(office.Bins.at(0).Source, QStringLiteral("tray-1"));
    EXPECT_EQ(office.Bins.at(1).Code, 4);
    EXPECT_EQ(office.Bins.at(1).Source, QStringLiteral("manual"));
    EXPECT_TRUE(office.Duplex);

    // A raw queue names no resolution: 300 dots per inch.
    const PrinterCapabilities plain = ReadPrinterCapabilities(QStringLiteral("Plain"));
    EXPECT_EQ(plain.PixelsPerInchX, 300);
    EXPECT_EQ(plain.PixelsPerInchY, 300);
    EXPECT_FALSE(plain.Duplex);
}

TEST_F(CupsPrinters, ChoosesPrintersByTheirExactName)
{
    for (const char *name : {"office", "OFFICE", "Offic", "Nowhere"}) {
        try {
            ReadPrinterCapabilities(QString::fromLatin1(name));
            ADD_FAILURE() << name << " was found";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("The print system has no printer named %1.").arg(QLatin1String(name)));
        }
    }
}

TEST_F(CupsPrinters, SendsAJobWithNamePaperAndSides)
{
    QByteArray pdf = "%PDF-1.4\n% a document the raw path passes on unchanged\n%%EOF\n";
    QBuffer document(&pdf);
    document.open(QIODevice::ReadOnly);
    CupsPrintJob job(QStringLiteral("Office"),
                     {QStringLiteral("Invoices März"), QStringLiteral("na_letter_8.5x11in"), true});
    job.Send(document);

    EXPECT_EQ(CupsTestServer::JobAttribute(job.Id(), "job-name"), QStringLiteral("Invoices März"));
    EXPECT_EQ(CupsTestServer::JobAttribute(job.Id(), "media"), QStringLiteral("na_letter_8.5x11in"));
    EXPECT_EQ(CupsTestServer::JobAttribute(job.Id(), "sides"), QStringLiteral("two-sided-long-edge"));
    QFile kept(CupsTestServer::JobDocument(job.Id()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
    EXPECT_EQ(kept.readAll(), pdf);
}

TEST_F(CupsPrinters, OneSidedJobsSaySo)
{
    QByteArray pdf = "%PDF-1.4\n%%EOF\n";
    QBuffer document(&pdf);
    document.open(QIODevice::ReadOnly);
    CupsPrintJob job(QStringLiteral("Plain"), {QStringLiteral("Plain job"), QString(), false});
    job.Send(document);
    EXPECT_EQ(CupsTestServer::JobAttribute(job.Id(), "sides"), QStringLiteral("one-sided"));
}

TEST_F(CupsPrinters, CancelledAndDroppedJobsAreCancelled)
{
    int cancelled = 0;
    int dropped = 0;
    {
        CupsPrintJob job(QStringLiteral("Office"), {QStringLiteral("cancelled"), QString(), false});
        cancelled = job.Id();
        job.Cancel();
        CupsPrintJob left(QStringLiteral("Office"), {QStringLiteral("dropped"), QString(), false});
        dropped = left.Id();
    }
    EXPECT_EQ(CupsTestServer::JobAttribute(cancelled, "job-state"), QStringLiteral("canceled"));
    EXPECT_EQ(CupsTestServer::JobAttribute(dropped, "job-state"), QStringLiteral("canceled"));
}

TEST_F(CupsPrinters, AJobForAnUnknownPrinterFails)
{
    EXPECT_THROW(CupsPrintJob(QStringLiteral("office"), {QStringLiteral("x"), QString(), false}), Exception);
}
