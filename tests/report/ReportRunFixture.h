#pragma once

// What the report run tests share: a dataset over rows held in the test, a
// probe element that records every print, and a report built from a page
// body of layout text.

#include "core/support/Exception.h"
#include "report/PdfDocument.h"
#include "report/ReportClasses.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Rows of named values; Open goes to the first row.
class RowsDataset : public TqzrDataset
{
    Q_OBJECT

public:
    RowsDataset(QObject *owner, const QString &name, QList<QVariantMap> rows)
        : TqzrDataset(owner), m_rows(std::move(rows))
    {
        setObjectName(name);
    }
    void Open() override { m_at = 0; ++Opened; }
    void Close() override { ++Closed; }
    void DoFirst() override { m_at = 0; }
    void DoNext() override { ++m_at; }
    bool GetEof() override { return m_at >= m_rows.size(); }
    bool GetBof() override { return m_at == 0; }
    Variant GetValue(const QString &FieldName) override
    {
        if (GetEof())
            return Variant();
        return Variant::fromQVariant(m_rows.at(m_at).value(FieldName));
    }
    int Opened = 0;
    int Closed = 0;

private:
    QList<QVariantMap> m_rows;
    qsizetype m_at = 0;
};

// One print of a probe: which probe, the value of its field, the page
// printer's page, the print position and the column offset.
struct ProbePrint
{
    QString Probe;
    QString Value;
    int Page = 0;
    int YPos = 0;
    int OfsX = 0;
    bool operator==(const ProbePrint &) const = default;
};

inline QList<ProbePrint> &ProbePrints()
{
    static QList<ProbePrint> prints;
    return prints;
}

// Prints Caption followed by the value of Field ("Dataset.Field") at
// (MMLeft, MMTop) inside its band, on both paths; Passes > 1 asks for
// continuation passes on following pages.
class ProbeElement : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int MMTop MEMBER MMTop)
    Q_PROPERTY(int MMLeft MEMBER MMLeft)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QString Field MEMBER Field)
    Q_PROPERTY(int Passes MEMBER Passes)

public:
    Q_INVOKABLE explicit ProbeElement(QObject *owner = nullptr) : TqzrPrintable(owner) {}

    int Top = 0;
    int Left = 0;
    int MMTop = 0;
    int MMLeft = 0;
    QString Caption;
    QString Field;
    int Passes = 1;

    void Prepare() override { m_passesLeft = 0; }
    void PrepareForPrint() override { m_passesLeft = Passes; }
    bool HasMore() const override { return m_passesLeft > 0; }

    void Print(int OfsX, int OfsY) override
    {
        TqzrReport *report = Report();
        TqzrPage *page = Band()->GetPage();
        TqzPrinter *printer = report->Printer();
        const QString text = Text();
        ProbePrints().append({objectName(), ValueText(), printer->CurrentPage(), page->YPos(), OfsX});
        const int left = page->PageSettings()->Margins()->Left() + MMLeft + OfsX;
        printer->Canvas()->TextOut(printer->MMToPixH(left), printer->MMToPixV(page->YPos() + MMTop + OfsY), text);
        --m_passesLeft;
    }

    void Pdf(int OfsX, int OfsY) override
    {
        TqzrReport *report = Report();
        TqzrPage *page = Band()->GetPage();
        ProbePrints().append({objectName(), ValueText(), 0, page->YPos(), OfsX});
        const int left = page->PageSettings()->Margins()->Left() + MMLeft + OfsX;
        report->PdfDoc()->TextOut(left * 72.0 / 254.0, (page->YPos() + MMTop + OfsY) * 72.0 / 254.0, Text(),
                                  TFont());
        --m_passesLeft;
    }

private:
    QString ValueText() const
    {
        if (Field.isEmpty())
            return QString();
        const qsizetype dot = Field.indexOf(u'.');
        return Report()->DatasetByName(Field.left(dot))->Value(Field.mid(dot + 1)).toText();
    }
    QString Text() const { return Caption + ValueText(); }

    int m_passesLeft = 0;
};

inline QString RaisedBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

// The layout text of a form holding one page with PageBody inside.
inline QStringList PageLayout(const QString &PageBody)
{
    return QStringLiteral("object Form1: TqzrForm\n  object qzrPage1: TqzrPage\n%1  end\nend\n")
        .arg(PageBody)
        .split(u'\n', Qt::SkipEmptyParts);
}

// Rows N = 1..Count with Grp from Groups (cycled by position when given).
inline QList<QVariantMap> NumberedRows(int Count, const QStringList &Groups = {})
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= Count; ++i) {
        QVariantMap row{{QStringLiteral("N"), i}};
        if (!Groups.isEmpty())
            row.insert(QStringLiteral("Grp"), Groups.at(i - 1));
        rows.append(row);
    }
    return rows;
}

// Runs a program no one here wrote and answers its standard output.
inline QString RunTool(const QString &Program, const QStringList &Arguments)
{
    QProcess process;
    process.start(Program, Arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << Program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << Program.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterReportClasses();
        RegisterReportClass<ProbeElement>(true);
        ProbePrints().clear();
    }

    RowsDataset *AddRows(const QString &name, QList<QVariantMap> rows)
    {
        auto *dataset = new RowsDataset(&report, name, std::move(rows));
        report.AddDataset(dataset);
        return dataset;
    }

    QList<int> Positions() const
    {
        QList<int> positions;
        for (const ProbePrint &print : ProbePrints())
            positions.append(print.YPos);
        return positions;
    }
    QStringList Values() const
    {
        QStringList values;
        for (const ProbePrint &print : ProbePrints())
            values.append(print.Value);
        return values;
    }

    QTemporaryDir dir;
    TqzrReport report;
};
