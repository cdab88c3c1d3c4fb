/*
 * Tests the report action from opening its datasets to the finished PDF or print job.
 * PrepareReport opens the queries and hands layout, code, datasets and variables to a report;
 * UnprepareReport closes the queries and has to be called after a failed PrepareReport too.
 * Execute does the whole run itself and leaves its steps in the trace. Most tests run on a fixture
 * with a database and a Filter action whose value goes into queries and file names, while the last
 * one needs only a script.
 */
#include "DbActionFixture.h"

#include "actions/TReportAction.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"
#include "platform/data/TDataSet.h"
#include "report/CupsPrinterSystem.h"
#include "report/TqzrDBdataset.h"
#include "report/TqzrReport.h"
#include "tests/support/CupsTestServer.h"

#include <QFile>
#include <QProcess>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <functional>

namespace {

// Gives the message of an Exception, or "no error" when the call returns normally. Exceptions of
// other types are not caught and end the test as a failure.
QString raised(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

// A report action on the SQLite database "Shop" of the fixture, with a value
// action "Filter" whose Value the SQL templates use.
class ReportActionTest : public DbActionTest
{
protected:
    void SetUp() override
    {
        // Comes first, because the script and the folder used below belong to the base fixture.
        DbActionTest::SetUp();
        filter = Add<TRunTestValue>(script, QStringLiteral("Filter"));
        filter->Value = Variant(2);
        action = Add<TReportAction>(script, QStringLiteral("Report1"));
        // The smallest layout and code, enough for tests that only prepare a report. Tests that
        // print set their own layout.
        action->SetReport(QStringList{"object Form1: TqzrForm", "end"});
        action->SetCode(QStringList{"begin", "end."});
        // The script's folder becomes the report's Path and is where errors.txt is written, so the
        // name must lie in the temporary folder.
        script.FileName = dir.filePath(QStringLiteral("orders.juxscript"));
    }

    // The item is created by the action's own list and stays there; clearing the list makes the
    // returned pointer invalid.
    TReportDataset *AddDataset(const QString &name, const QString &database, const QString &sql)
    {
        TReportDataset *item = action->Datasets()->Add();
        item->SetName(name);
        item->SetDatabase(database);
        item->SetSQL(sql);
        return item;
    }

    QList<TDataSet *> Opened() const
    {
        QList<TDataSet *> opened;
        // An item without an open query has no dataset and is left out, so the size of the result
        // is the number of queries still open.
        for (int i = 0; i < action->Datasets()->count(); ++i) {
            if (TDataSet *dataset = action->Datasets()->GetItem(i)->Dataset())
                opened.append(dataset);
        }
        return opened;
    }

    TRunTestValue *filter = nullptr;
    TReportAction *action = nullptr;
    // As a member of the derived class it is destroyed before the script and the connection of the
    // base fixture.
    TqzrReport report;
};

} // namespace

TEST_P(ReportActionTest, DatasetsShareTheDatabaseAndCloseAfterTheRun)
{
    // The database is written in lower case here and as "Shop" below, and both find the same one.
    // The arg call replaces only %1, because %Filter.Value% is no numbered place; the action fills
    // that in later with 2, so the rows start with Ben.
    AddDataset(QStringLiteral("Rows"), QStringLiteral("shop"),
               QStringLiteral("-- the items from the filter on\nSELECT name, price FROM %1 WHERE id >= %Filter.Value% "
                              "ORDER BY id")
                   .arg(items));
    AddDataset(QStringLiteral("Names"), QStringLiteral("Shop"), QStringLiteral("SELECT name FROM %1").arg(plain));
    action->PrepareReport(&report, false);

    EXPECT_EQ(report.Page(), action->Report());
    EXPECT_EQ(report.Code(), action->Code());
    EXPECT_EQ(report.Path, dir.path() + u'/');
    ASSERT_EQ(report.DatasetCount(), 2);
    // Names of datasets are found without regard to case: it was added as "Rows".
    TqzrDataset *rows = report.DatasetByName(QStringLiteral("ROWS"));
    rows->Open();
    EXPECT_EQ(rows->Value(QStringLiteral("name")).toText(), "Ben");
    rows->Next();
    EXPECT_EQ(rows->Value(QStringLiteral("name")).toText(), "Cid");
    EXPECT_EQ(rows->Value(QStringLiteral("price")).toInt(), 0); // Null price
    rows->Close();
    EXPECT_EQ(report.DatasetByName(QStringLiteral("Names"))->FieldName(0), "name");
    // Closing rows on the report's side does not close the query behind it: both datasets are
    // still active until UnprepareReport.
    const QList<TDataSet *> opened = Opened();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0]->Active() && opened[1]->Active());
    EXPECT_TRUE(connection->Active()); // the one connection of the database

    action->UnprepareReport(&report);
    EXPECT_TRUE(Opened().isEmpty());
    // The report's dataset object outlives UnprepareReport, so the pointer can still be used, but
    // it has lost its query and opening it fails.
    EXPECT_EQ(raised([&] { rows->Open(); }), "Rows: Dataset not assigned.");
}

TEST_P(ReportActionTest, AFailingDatasetFailsTheRunAndIsClosedAllTheSame)
{
    AddDataset(QStringLiteral("Rows"), QStringLiteral("Shop"), QStringLiteral("SELECT * FROM %1").arg(items));
    AddDataset(QStringLiteral("Broken"), QStringLiteral("Shop"), QStringLiteral("SELECT * FROM no_such_table"));
    AddDataset(QStringLiteral("Later"), QStringLiteral("Shop"), QStringLiteral("SELECT * FROM %1").arg(plain));
    EXPECT_THROW(action->PrepareReport(&report, false), Exception);
    // The datasets are opened in the order of the list: Rows is open, Broken fails, and Later is
    // never reached.
    EXPECT_EQ(Opened().size(), 1);
    action->UnprepareReport(&report);
    EXPECT_TRUE(Opened().isEmpty());

    // A second report, so that nothing left from the failed preparation can influence the result.
    TqzrReport other;
    action->Datasets()->clear();
    AddDataset(QStringLiteral("Rows"), QStringLiteral("Nowhere"), QStringLiteral("SELECT 1"));
    // The missing database is reported before the query is looked at, although "SELECT 1" needs no
    // table.
    EXPECT_EQ(raised([&] { action->PrepareReport(&other, false); }), "Can't find database \"Nowhere\".");
    action->UnprepareReport(&other);
}

TEST_P(ReportActionTest, DesignModeReportsFailingDatasetsAndGoesOn)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    // Must live until the end of the test, so that the messages raised by PrepareReport reach the
    // recorder.
    const ScopedNotifier scoped(notifier);
    AddDataset(QStringLiteral("Broken"), QStringLiteral("Shop"),
               QStringLiteral("-- nothing here\nSELECT * FROM no_such_table"));
    AddDataset(QStringLiteral("Lost"), QStringLiteral("Nowhere"), QStringLiteral("SELECT 1"));
    AddDataset(QStringLiteral("Rows"), QStringLiteral("Shop"), QStringLiteral("SELECT * FROM %1").arg(items));
    action->PrepareReport(&report, true);

    ASSERT_EQ(notifier->Messages().size(), 2);
    // The comment line at the start of the query is missing from the message, which shows only the
    // statement.
    EXPECT_EQ(notifier->Messages()[0].Text, "Cannot open query SELECT * FROM no_such_table\r\n");
    EXPECT_EQ(notifier->Messages()[0].Caption, "Info");
    EXPECT_EQ(notifier->Messages()[1].Text, "Cannot open database Nowhere");
    // The two that failed are left out of the report, while the good one after them is still
    // added.
    ASSERT_EQ(report.DatasetCount(), 1);
    EXPECT_EQ(report.GetDataset(0)->objectName(), "Rows");
    // The script's variable names, without values, and no reader of others.
    EXPECT_NE(report.Variables()->FindVariable(QStringLiteral("Script.Mockup")), nullptr);
    TqzrVariable *value = report.Variables()->FindVariable(QStringLiteral("filter.value"));
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->HeldValue().isEmpty());
    // In design mode an unknown name gives a null pointer; in a real run the same lookup raises an
    // error.
    EXPECT_EQ(report.Variables()->FindVariable(QStringLiteral("Nobody.Value")), nullptr);
    action->UnprepareReport(&report);
    EXPECT_TRUE(Opened().isEmpty());
}

TEST_P(ReportActionTest, VariablesAreReadFromTheScriptOnce)
{
    action->PrepareReport(&report, false);
    // Changed after PrepareReport and still seen, so the value is read when the report first asks
    // for the variable and not while preparing.
    filter->Value = Variant(QStringLiteral("12"));
    TqzrVariable *value = report.Variables()->VarByName(QStringLiteral("Filter.Value"));
    EXPECT_EQ(value->Value(), Variant(QStringLiteral("12"))); // host text stays text
    filter->Value = Variant(QStringLiteral("13"));
    // The second lookup finds the variable already held, without regard to case. It therefore
    // keeps 12 although the filter now says 13, and the list still has one entry.
    EXPECT_EQ(report.Variables()->VarByName(QStringLiteral("FILTER.VALUE"))->Value().toText(), "12");
    EXPECT_EQ(report.Variables()->count(), 1);
    // An unknown action and an unknown value of a known action fail with the same wording, which
    // names the whole reference.
    EXPECT_EQ(raised([&] { report.Variables()->FindVariable(QStringLiteral("Nobody.Value")); }),
              "Cannot read variable Nobody.Value");
    EXPECT_EQ(raised([&] { report.Variables()->FindVariable(QStringLiteral("Filter.Missing")); }),
              "Cannot read variable Filter.Missing");
}

namespace {

// Gives the output of pdfinfo for a file, waiting 60 seconds at most. When the program cannot be
// started the text is empty, and the checks on it fail.
QString PdfInfo(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A page titled "Orders" with a loop band over Rows whose frame shows each
// row.
const QStringList OrdersLayout{
    "object Form1: TqzrForm",   "  object qzrPage1: TqzrPage", "    Title = 'Orders'",
    "    object Band1: TqzrBand", "      BandType = btLoop",     "      Dataset = 'Rows'",
    "      MMHeight = 100",       "      Frame = [fbTop, fbBottom]", "    end",
    "  end",                      "end"};

} // namespace

TEST_P(ReportActionTest, BothPdfWritersWriteTheExpandedFileAndLogIt)
{
    AddDataset(QStringLiteral("Rows"), QStringLiteral("Shop"), QStringLiteral("SELECT name FROM %1").arg(items));
    action->SetReport(OrdersLayout);
    // Without code there is nothing to compile, and the report runs from its layout alone.
    action->SetCode({});
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct" : "recorded pages");
        action->DirectPdf = direct;
        // Both passes write to the same trace, so each compares only what was added after this
        // point.
        const qsizetype before = Trace().size();
        // A bool becomes 0 or 1 here: with the filter at 2 the files are orders-2-0.pdf and
        // orders-2-1.pdf. This is the name that the template in the next line must expand to.
        const QString file = dir.filePath(QStringLiteral("orders-2-%1.pdf").arg(direct));
        action->PdfFile = dir.filePath(QStringLiteral("orders-%Filter.Value%-%1.pdf").arg(direct));
        action->Execute();
        const QString info = PdfInfo(file);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Orders\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        EXPECT_EQ(Trace().mid(before), (QStringList{"Report1: start print", "Report1: create report " + file}));
        // Execute closes the queries itself; no UnprepareReport is needed after it.
        EXPECT_TRUE(Opened().isEmpty());
    }
    // The file is left by failed runs only.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("errors.txt"))));
}

TEST_P(ReportActionTest, AnUnknownPrinterFailsTheRunAndLogsError)
{
    action->SetReport(OrdersLayout);
    action->Output = TReportAction::roPrinter;
    // The name is a template too, so the error must speak of "Nobody2" and not of the text as
    // typed.
    action->PrinterName = QStringLiteral("Nobody%Filter.Value%");
    EXPECT_EQ(raised([&] { action->Execute(); }), "Can't find printer Nobody2");
    // The error is raised to the caller and logged as well, and no line about sending to a printer
    // comes between.
    EXPECT_EQ(Trace(), (QStringList{"Report1: start print", "Report1: error"}));
}

TEST_P(ReportActionTest, AFailedRunLeavesErrorsTxtBesideTheScript)
{
    action->SetReport(OrdersLayout);
    // The assignment has no right side, so the run stops at compiling.
    action->SetCode({"begin", "  x := ;", "end."});
    action->PdfFile = dir.filePath(QStringLiteral("never.pdf"));
    const QString message = raised([&] { action->Execute(); });
    EXPECT_TRUE(message.startsWith("Compiling failed\r\n")) << message.toStdString();
    QFile errors(dir.filePath(QStringLiteral("errors.txt")));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    // The message, then the page printer's log, which starts with its
    // creation.
    const QString text = QString::fromUtf8(errors.readAll());
    EXPECT_TRUE(text.startsWith(message + QStringLiteral("\r\nCreate\r\n"))) << text.toStdString();
    EXPECT_EQ(Trace().last(), "Report1: error");
}

TEST_P(ReportActionTest, PrintsIntoAQueueOfThePrintSystem)
{
    // On a developer's machine the test is skipped without a print server, but under CI the
    // missing server is a failure, so that the test cannot drop out unnoticed.
    if (!CupsTestServer::Use()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "BRIMVALE_TEST_CUPS_SERVER is not set";
        GTEST_SKIP() << "BRIMVALE_TEST_CUPS_SERVER is not set";
    }
    // The printer system is set for the whole program, so it is put back to the empty one right
    // after the run, before the checks.
    TqzPrinter::InstallPrinterSystem(CupsPrinterSystem());
    AddDataset(QStringLiteral("Rows"), QStringLiteral("Shop"), QStringLiteral("SELECT name FROM %1").arg(items));
    action->SetReport(OrdersLayout);
    action->Output = TReportAction::roPrinter;
    action->PrinterName = QStringLiteral("Office");
    // The jobs already in the queue are noted before printing, so that older jobs without a title
    // are not taken for this one.
    const QList<int> before = CupsTestServer::Jobs(QStringLiteral("Office"));
    action->Execute();
    TqzPrinter::InstallPrinterSystem({});
    // Other test programs print into the same queue at the same time (each
    // job titled after its test), and the scheduler lists a job a moment
    // after it was sent: the report's job is the new one without a title, as
    // the action names no report.
    const QRegularExpression untitled(QStringLiteral("^Title:[ \\t]*$"), QRegularExpression::MultilineOption);
    QList<int> ours;
    QDeadlineTimer patience(30000);
    // Asks again every 50 ms until the job shows up, for 30 seconds at most. When the time runs
    // out the list is empty, and the size check below fails.
    while (ours.isEmpty() && !patience.hasExpired()) {
        for (const int id : CupsTestServer::Jobs(QStringLiteral("Office"))) {
            if (!before.contains(id) && PdfInfo(CupsTestServer::JobDocument(id)).contains(untitled))
                ours.append(id);
        }
        if (ours.isEmpty())
            QThread::msleep(50);
    }
    ASSERT_EQ(ours.size(), 1);
    const int job = ours.first();
    const QString info = PdfInfo(CupsTestServer::JobDocument(job));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Report1: start print", "Report1: send report to the printer Office"}));
    EXPECT_TRUE(Opened().isEmpty());
}

// Each TEST_P above runs once, with the parameter "SQLite"; a further value in this list would run
// them all again.
INSTANTIATE_TEST_SUITE_P(SQLite, ReportActionTest, ::testing::Values("SQLite"));

TEST(ReportAction, RenamesFollowTemplatesAndDatasetQueries)
{
    TJuxtornScript script;
    auto *action = AddAction<TReportAction>(script, script, QStringLiteral("Report1"));
    action->PdfFile = QStringLiteral("%Customer.Folder%/%Name%.pdf");
    // There are no percent signs around Customer.Folder here, so it is plain text and must survive
    // the rename unchanged.
    action->PrinterName = QStringLiteral("Printer of Customer.Folder");
    TReportDataset *item = action->Datasets()->Add();
    item->SetSQL(QStringLiteral("SELECT * FROM t WHERE id = %Customer.Id% AND n = '%Name%'"));
    action->RenameAction(QStringLiteral("Customer"), QStringLiteral("Client"));
    action->RenameParameter(QStringLiteral("Name"), QStringLiteral("Title"));
    EXPECT_EQ(action->PdfFile, "%Client.Folder%/%Title%.pdf");
    EXPECT_EQ(action->PrinterName, "Printer of Customer.Folder");
    EXPECT_EQ(item->SQL(), "SELECT * FROM t WHERE id = %Client.Id% AND n = '%Title%'");
    // References finds the action's own templates, such as the one in PdfFile. The query set below
    // shows that it does not count names used only in a dataset's SQL, although RenameAction
    // rewrites them.
    EXPECT_TRUE(action->References(QStringLiteral("Client")));
    item->SetSQL(QStringLiteral("%Other.Id%"));
    EXPECT_FALSE(action->References(QStringLiteral("Other")));

    TReportDatasets copy;
    // The copy has items of its own with the same query, as the next checks show.
    copy.Assign(*action->Datasets());
    EXPECT_EQ(copy.Find(QStringLiteral("")), copy.GetItem(0));
    EXPECT_EQ(copy.GetItem(0)->SQL(), "%Other.Id%");
    EXPECT_EQ(copy.Find(QStringLiteral("Absent")), nullptr);

    action->Output = TReportAction::roPrinter;
    action->Validate();
    EXPECT_TRUE(action->Errors.isEmpty());
    action->PrinterName.clear();
    // Printing needs a printer's name. Validate puts the complaint into Errors and throws nothing,
    // unlike CheckForErrors below.
    action->Validate();
    EXPECT_EQ(action->Errors, QStringList{"Define printer."});

    // The check looks at the template of the output in use.
    TCheckErrorsObject check;
    check.Init(&script, {});
    action->PrinterName = QStringLiteral("%Nobody.Value%");
    action->PdfFile = QStringLiteral("report.pdf");
    EXPECT_THROW(action->CheckForErrors(&check), Exception);
    // The printer's template still refers to an unknown action, but with PDF as the output it is
    // no longer looked at.
    action->Output = TReportAction::roPdf;
    EXPECT_NO_THROW(action->CheckForErrors(&check));
    action->PdfFile = QStringLiteral("%Nobody.Value%.pdf");
    // The broken reference is now in the template in use, so the run itself must fail as well;
    // which message it gives is left open.
    EXPECT_NE(raised([&] { action->Execute(); }), "no error");
}
