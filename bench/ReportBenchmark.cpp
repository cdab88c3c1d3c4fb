// A 1,000-row list report from an SQLite table to PDF, through the report's
// PDF export of its recorded pages (ExportPdf) and through the direct PDF
// path (Pdf), against a plain QPdfWriter + QPainter loop that reads the same
// rows and writes the same texts at the same places in the same fonts: the
// ceiling. Every run opens the query anew, as the loop runs its statement
// anew. Figures are pages per second (README.md).
//
// The report: a header on every page (a title and column captions), a loop
// band with the detail number, four data-field labels, the running
// SUM([Orders.amount]) and a mark on every tenth row that the band's OnPrint
// procedure of the report script switches on, and a footer at the bottom of
// every page, "Page x of [PageCount]".
//
// Before measuring, the three PDFs are read back with pdftotext and
// compared word by word; differences are printed. The direct path's footer
// keeps "[PageCount]" unreplaced, as that path writes it.

#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TQueryDataSet.h"
#include "report/GraphicsTypes.h"
#include "report/ReportClasses.h"
#include "report/TqzrDBdataset.h"
#include "report/TqzrReport.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int rowCount = 1000;
const QString selectRows = QStringLiteral("SELECT id, customer, city, amount FROM orders ORDER BY id");

// The layout, in tenths of a millimetre on A4 with 10 mm margins.
constexpr int margin = 100;
constexpr int paperHeight = 2970;
constexpr int headerHeight = 120;
constexpr int captionTop = 70;
constexpr int rowHeight = 50;
constexpr int footerHeight = 60;
struct Column
{
    const char *caption;
    int left;
};
constexpr Column columns[] = {{"No", 0},       {"Id", 100},     {"Customer", 250}, {"City", 800},
                              {"Amount", 1200}, {"Total", 1500}, {"Mark", 1850}};
constexpr int pageWordLeft = 800;
constexpr int pageNumberLeft = 900;
constexpr int ofWordLeft = 1000;
constexpr int pageCountLeft = 1080;

QString LabelBlock(const QString &cls, const QString &name, int left, int top, const QStringList &properties)
{
    QString text = QStringLiteral("object %1: %2\nMMLeft = %3\nMMTop = %4\nFont.Name = 'Arial'\nFont.Size = 10\n")
                       .arg(name, cls)
                       .arg(left)
                       .arg(top);
    for (const QString &property : properties)
        text += property + u'\n';
    return text + QStringLiteral("end\n");
}

QStringList ReportLayout()
{
    QString header = QStringLiteral("object Head: TqzrBand\nTop = 0\nBandType = btHeader\nPrintOnEveryPage = True\n"
                                    "MMHeight = %1\n")
                         .arg(headerHeight);
    header += LabelBlock("TqzrLabel", "Title", 0, 0,
                         {"Caption = 'Orders'", "Font.Size = 12", "Font.Style = [fsBold]"});
    for (const Column &column : columns) {
        header += LabelBlock("TqzrLabel", QStringLiteral("Head%1").arg(QLatin1String(column.caption)), column.left,
                             captionTop, {QStringLiteral("Caption = '%1'").arg(QLatin1String(column.caption))});
    }
    header += QStringLiteral("end\n");

    QString rows = QStringLiteral("object Rows1: TqzrBand\nTop = 10\nBandType = btLoop\nDataset = 'Orders'\n"
                                  "MMHeight = %1\nOnPrint = 'RowPrint'\n")
                       .arg(rowHeight);
    rows += LabelBlock("TqzrSysLabel", "Num", columns[0].left, 0, {"SysData = qzDetailNumber"});
    const char *fields[] = {"id", "customer", "city", "amount"};
    for (int i = 0; i < 4; ++i) {
        rows += LabelBlock("TqzrDBText", QStringLiteral("Field%1").arg(i), columns[i + 1].left, 0,
                           {"Dataset = 'Orders'", QStringLiteral("DataField = '%1'").arg(QLatin1String(fields[i]))});
    }
    rows += LabelBlock("TqzrExprLabel", "Running", columns[5].left, 0, {"Expression = 'SUM([Orders.amount])'"});
    rows += LabelBlock("TqzrLabel", "Mark", columns[6].left, 0, {"Caption = '*'"});
    rows += QStringLiteral("end\n");

    QString footer = QStringLiteral("object Foot: TqzrBand\nTop = 20\nBandType = btFooter\nPrintOnEveryPage = True\n"
                                    "AlignToBottom = True\nMMHeight = %1\n")
                         .arg(footerHeight);
    footer += LabelBlock("TqzrLabel", "PageWord", pageWordLeft, 0, {"Caption = 'Page'"});
    footer += LabelBlock("TqzrSysLabel", "PageNo", pageNumberLeft, 0, {"SysData = sdPageNumber"});
    footer += LabelBlock("TqzrLabel", "OfWord", ofWordLeft, 0, {"Caption = 'of'"});
    footer += LabelBlock("TqzrSysLabel", "Count", pageCountLeft, 0, {"SysData = sdPageCount"});
    footer += QStringLiteral("end\n");

    return QStringLiteral("object Form1: TqzrForm\nobject qzrPage1: TqzrPage\n%1%2%3end\nend\n")
        .arg(header, rows, footer)
        .split(u'\n', Qt::SkipEmptyParts);
}

const QStringList reportScript = {
    "var n: Integer;",
    "procedure RowPrint;",
    "begin",
    "  n := n + 1;",
    "  Mark.Enabled := n mod 10 = 0;",
    "end;",
    "begin",
    "  n := 0;",
    "end.",
};

// The SQLite file with the rows, made once.
struct Orders
{
    QTemporaryDir dir;
    SqlDatabaseHandle handle{QStringLiteral("QSQLITE")};

    Orders()
    {
        const QString path = dir.filePath(QStringLiteral("orders.db"));
        handle.open([&path](QSqlDatabase &database) { database.setDatabaseName(path); });
        QSqlQuery query(handle.database());
        query.exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, customer TEXT, city TEXT, amount REAL)");
        query.exec("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000) "
                   "INSERT INTO orders SELECT x, 'Customer ' || (x * 7919 % 1000), 'City ' || (x % 37), "
                   "(x * 3761 % 100000) / 100.0 FROM c");
    }
    QString File(const char *name) const { return dir.filePath(QLatin1String(name)); }
};

Orders &orders()
{
    static Orders instance;
    return instance;
}

// One run of the report into File, through the recorded pages or directly.
void RunReport(const QString &File, bool direct)
{
    TQueryDataSet query(&orders().handle);
    query.SetSQL(selectRows);
    query.Open();
    TqzrReport report;
    AddDBDataset(QStringLiteral("Orders"), &query, &report);
    report.SetPage(ReportLayout());
    report.SetCode(reportScript);
    if (direct)
        report.Pdf(File);
    else
        report.ExportPdf(File);
    query.Close();
}

// The ceiling: the same rows read by a plain query and the same texts
// written by QPainter on a QPdfWriter at 72 dpi (coordinates in points);
// answers the number of pages.
int RunPlainLoop(const QString &File)
{
    const auto points = [](int tenths) { return qRound(tenths * 72.0 / 254.0); };
    const int bottom = paperHeight - margin;
    const int rowsPerPage = [&] {
        int rows = 0;
        for (int y = margin + headerHeight; footerHeight + rowHeight + y <= bottom; y += rowHeight)
            ++rows;
        return rows;
    }();
    const int pageCount = (rowCount + rowsPerPage - 1) / rowsPerPage;

    QPdfWriter writer(File);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    QPainter painter(&writer);
    QFont plain(QStringLiteral("Arial"));
    plain.setPixelSize(10);
    plain.setKerning(false);
    QFont title = plain;
    title.setPixelSize(12);
    title.setBold(true);
    const double plainAscent = QFontMetricsF(plain, &writer).ascent();
    const double titleAscent = QFontMetricsF(title, &writer).ascent();
    const auto text = [&](int left, int top, const QString &value) {
        painter.drawText(QPointF(points(margin + left), points(top) + plainAscent), value);
    };
    const auto header = [&] {
        painter.setFont(title);
        painter.drawText(QPointF(points(margin), points(margin) + titleAscent), QStringLiteral("Orders"));
        painter.setFont(plain);
        for (const Column &column : columns)
            text(column.left, margin + captionTop, QLatin1String(column.caption));
    };
    int page = 1;
    const auto footer = [&] {
        const int top = bottom - footerHeight;
        text(pageWordLeft, top, QStringLiteral("Page"));
        text(pageNumberLeft, top, QString::number(page));
        text(ofWordLeft, top, QStringLiteral("of"));
        text(pageCountLeft, top, QString::number(pageCount));
    };

    QSqlQuery query(orders().handle.database());
    query.setForwardOnly(true);
    query.exec(selectRows);
    header();
    int y = margin + headerHeight;
    int number = 0;
    double sum = 0;
    while (query.next()) {
        if (footerHeight + rowHeight + y > bottom) {
            footer();
            writer.newPage();
            ++page;
            header();
            y = margin + headerHeight;
        }
        ++number;
        const double amount = query.value(3).toDouble();
        sum += amount;
        text(columns[0].left, y, QString::number(number));
        text(columns[1].left, y, query.value(0).toString());
        text(columns[2].left, y, query.value(1).toString());
        text(columns[3].left, y, query.value(2).toString());
        text(columns[4].left, y, QString::number(amount, 'g', 15));
        text(columns[5].left, y, QString::number(sum, 'g', 15));
        if (number % 10 == 0)
            text(columns[6].left, y, QStringLiteral("*"));
        y += rowHeight;
    }
    footer();
    painter.end();
    return page;
}

int PageCountOf(const QString &file)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {file});
    tool.waitForFinished(60000);
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(QString::fromUtf8(tool.readAllStandardOutput())).captured(1).toInt();
}

void Report(benchmark::State &state, bool direct)
{
    const QString file = orders().File(direct ? "direct.pdf" : "export.pdf");
    for (auto _ : state)
        RunReport(file, direct);
    const int pages = PageCountOf(file);
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_ReportExportPdf(benchmark::State &state)
{
    Report(state, false);
}

void BM_ReportDirectPdf(benchmark::State &state)
{
    Report(state, true);
}

void BM_PlainPdfWriterLoop(benchmark::State &state)
{
    const QString file = orders().File("plain.pdf");
    int pages = 0;
    for (auto _ : state)
        pages = RunPlainLoop(file);
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

QStringList WordsOf(const QString &file)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                 Qt::SkipEmptyParts);
}

// Reports every word where Ours differs from the plain loop's PDF.
void CompareWithPlainLoop(const char *path, const QString &ours, const QString &plain, bool direct)
{
    QStringList mine = WordsOf(ours);
    const QStringList theirs = WordsOf(plain);
    if (direct) {
        // The direct path writes the footer's count unreplaced.
        for (qsizetype i = 0; i + 3 < mine.size() && i + 3 < theirs.size(); ++i) {
            if (mine[i] == QLatin1String("Page") && mine[i + 3] == QLatin1String("[PageCount]"))
                mine[i + 3] = theirs[i + 3];
        }
    }
    int differences = 0;
    for (qsizetype i = 0; i < qMax(mine.size(), theirs.size()); ++i) {
        if (mine.value(i) != theirs.value(i) && ++differences <= 5)
            std::fprintf(stderr, "%s: word %lld is '%s', the plain loop wrote '%s'\n", path, qlonglong(i),
                         qPrintable(mine.value(i)), qPrintable(theirs.value(i)));
    }
    std::fprintf(stderr, "%s: %lld words, %d differ from the plain loop's %lld\n", path, qlonglong(mine.size()),
                 differences, qlonglong(theirs.size()));
}

void CheckSameTexts()
{
    // REPORT_BENCH_KEEP names a folder that keeps the three PDFs compared.
    const QString keep = qEnvironmentVariable("REPORT_BENCH_KEEP");
    const auto file = [&](const char *name) {
        return keep.isEmpty() ? orders().File(name) : QDir(keep).filePath(QLatin1String(name));
    };
    const QString plain = file("plain.pdf");
    const QString exported = file("export.pdf");
    const QString direct = file("direct.pdf");
    RunPlainLoop(plain);
    RunReport(exported, false);
    RunReport(direct, true);
    CompareWithPlainLoop("ExportPdf", exported, plain, false);
    CompareWithPlainLoop("Pdf", direct, plain, true);
}

} // namespace

BENCHMARK(BM_ReportExportPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportDirectPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainPdfWriterLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterReportClasses();
    benchmark::Initialize(&argc, argv);
    CheckSameTexts();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orders().handle.close();
    return 0;
}
