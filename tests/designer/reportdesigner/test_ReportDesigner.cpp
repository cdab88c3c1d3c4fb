/*
 * Checks the life of a report designer: one instance at a time, Execute needing a report and being
 * the active designer just while its window is open, and the layout form it makes for the report.
 * Each test builds its own designer and lets it die at the end, because a designer left alive
 * would make the next construction throw.
 */
#include "core/support/Exception.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrForm.h"
#include "report/TqzrReport.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"
#include "tests/support/ModalDialogs.h"

#include <QTest>

namespace {

// Returns the message of the Exception the call throws, or a null string if it throws nothing;
// other exception types pass through and fail the test.
QString RaisedBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestReportDesigner : public QObject
{
    Q_OBJECT

private slots:
    void thereIsOneDesignerAtATime()
    {
        auto first = std::make_unique<TqzrReportDesigner>();
        QCOMPARE(TqzrReportDesigner::Instance(), first.get());
        QCOMPARE(first->GridX(), TqzrGridValues(8));
        QCOMPARE(first->GridY(), TqzrGridValues(8));
        // The failed constructor must leave the first designer registered, which the Instance
        // check after it proves.
        QCOMPARE(RaisedBy([] { TqzrReportDesigner second; }),
                 QString("There is already ReportDesigner present in the program."));
        QCOMPARE(TqzrReportDesigner::Instance(), first.get());
        first.reset();
        QVERIFY(!TqzrReportDesigner::Instance());
        TqzrReportDesigner again;
        QCOMPARE(TqzrReportDesigner::Instance(), &again);
    }

    void executeWantsAReport()
    {
        TqzrReportDesigner designer;
        QCOMPARE(RaisedBy([&] { designer.Execute(); }), QString("Report must be assigned"));
        QVERIFY(!ActiveReportDesigner());
    }

    void executeIsTheActiveDesignerWhileTheWindowIsOpen()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        report.Path = bed.folder.path();
        TqzrReportDesigner designer;
        designer.SetReport(&report);
        TqzrDesigner *active = nullptr;
        QString caption;
        QString formPath;
        // Queued before Execute, which returns only once the window is closed; the values are read
        // while it is still open.
        WhenModalShows([&](QWidget *window) {
            active = ActiveReportDesigner();
            caption = window->windowTitle();
            formPath = designer.DesignForm()->Path;
            window->close();
        });
        designer.Execute();
        QCOMPARE(active, &designer);
        QCOMPARE(caption, QString("Report designer"));
        QCOMPARE(formPath, bed.folder.path());
        QVERIFY(!ActiveReportDesigner());
        QVERIFY(report.Page().isEmpty());
    }

    void theReportMayGoFirst()
    {
        TqzrReportDesigner designer;
        auto report = std::make_unique<TqzrReport>();
        designer.SetReport(report.get());
        // Destroying the report first must clear the designer's reference, not leave it dangling.
        report.reset();
        QVERIFY(!designer.Report());
    }

    void createDesignFormReplacesTheLayoutForm()
    {
        TqzrReport report;
        report.Path = "/reports/";
        TqzrReportDesigner designer;
        designer.SetReport(&report);
        // The QPointer turns null when the second call deletes the first form, so no dead pointer
        // is read.
        QPointer<TqzrForm> first = designer.CreateDesignForm();
        TqzrForm *second = designer.CreateDesignForm();
        QVERIFY(!first);
        QCOMPARE(second->objectName(), QString("Form1"));
        QCOMPARE(second->Path, QString("/reports/"));
        QCOMPARE(report.DesignForm(), second);
        designer.FreeDesignForm();
        QVERIFY(!designer.DesignForm());
        QVERIFY(!report.DesignForm());
    }
};

QTEST_MAIN(TestReportDesigner)
#include "test_ReportDesigner.moc"
