/*
 * Checks that a report's info, page and code survive a trip through a text file with INFO, PAGE
 * and CODE sections, and that procedure names are found in script lines. Files are written to the
 * folder of a test bed and compared as whole text, so the order of the sections and the blank
 * lines between them are part of the format. The table-driven tests run once for each row of the
 * slot with the same name plus _data.
 */
#include "core/support/Exception.h"
#include "designer/reportdesigner/EventProcedures.h"
#include "designer/reportdesigner/ReportFile.h"
#include "report/TqzrReport.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"

#include <QTest>

class TestReportFile : public QObject
{
    Q_OBJECT

private slots:
    void writesTheSectionsInOrderAndReadsThemBack()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        report.SetInfo({"Orders of the day"});
        report.SetPage(PageLayout(QString()));
        report.SetCode({"procedure Foo;", "begin", "end;", "begin", "end."});
        const QString file = bed.FilePath("orders.rpt");
        WriteReportFile(file, report);
        // A blank line follows each closing tag, the last one included.
        QCOMPARE(ReadText(file), QString("<INFO>\nOrders of the day\n</INFO>\n\n"
                                         "<PAGE>\nobject Form1: TqzrForm\n  object qzrPage1: TqzrPage\n  end\nend\n"
                                         "</PAGE>\n\n"
                                         "<CODE>\nprocedure Foo;\nbegin\nend;\nbegin\nend.\n</CODE>\n\n"));
        TqzrReport read;
        ReadReportFile(file, read);
        QCOMPARE(read.Info(), report.Info());
        QCOMPARE(read.Page(), report.Page());
        QCOMPARE(read.Code(), report.Code());
    }

    // An empty CODE list still writes its two tags, while an empty INFO list writes nothing, so
    // the two are not treated alike.
    void noInfoLinesWriteNoInfoSection()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        report.SetPage({"object Form1: TqzrForm", "end"});
        const QString file = bed.FilePath("plain.rpt");
        WriteReportFile(file, report);
        QCOMPARE(ReadText(file), QString("<PAGE>\nobject Form1: TqzrForm\nend\n</PAGE>\n\n<CODE>\n</CODE>\n\n"));
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("info");
        QTest::addColumn<QStringList>("page");
        QTest::addColumn<QStringList>("code");
        // The same values reading() puts into the report first, so an expected old value means
        // that the section was not copied.
        const QStringList oldInfo{"old info"};
        const QStringList oldPage{"old page"};
        const QStringList oldCode{"old code"};
        QTest::newRow("names in any case, lines outside sections ignored")
            << "noise\n<page>\nP\n</page>\nmore noise\n<Code>\nC\n</Code>\n" << QString() << oldInfo
            << QStringList{"P"} << QStringList{"C"};
        QTest::newRow("no INFO leaves Info") << "<PAGE>\nP\n</PAGE>\n<CODE>\n</CODE>\n" << QString() << oldInfo
                                             << QStringList{"P"} << QStringList{};
        QTest::newRow("INFO replaces Info") << "<INFO>\nI\n</INFO>\n<PAGE>\nP\n</PAGE>\n<CODE>\nC\n</CODE>\n"
                                            << QString() << QStringList{"I"} << QStringList{"P"}
                                            << QStringList{"C"};
        QTest::newRow("missing CODE after PAGE was copied")
            << "<INFO>\nI\n</INFO>\n<PAGE>\nP\n</PAGE>\n" << "Section CODE doesn't exists" << QStringList{"I"}
            << QStringList{"P"} << oldCode;
        // PAGE is looked for before CODE is copied: the complete CODE section here does not reach
        // the report.
        QTest::newRow("missing PAGE") << "<CODE>\nC\n</CODE>\n" << "Section PAGE doesn't exists" << oldInfo
                                      << oldPage << oldCode;
        // INFO is complete here and still not copied, so the check for closing tags comes before
        // the first copy.
        QTest::newRow("unclosed section copies nothing")
            << "<INFO>\nI\n</INFO>\n<PAGE>\nP\n<CODE>\nC\n</CODE>\n" << "Section PAGE is not closed." << oldInfo
            << oldPage << oldCode;
    }

    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QStringList, info);
        QFETCH(QStringList, page);
        QFETCH(QStringList, code);
        ReportDesignerTestBed bed;
        const QString file = bed.FilePath("read.rpt");
        WriteText(file, text);
        TqzrReport report;
        report.SetInfo({"old info"});
        report.SetPage({"old page"});
        report.SetCode({"old code"});
        QString raised;
        // Caught here rather than left to Qt Test, because the report's contents after a failure
        // are checked too; without a throw, raised stays null and equals the row's QString().
        try {
            ReadReportFile(file, report);
        } catch (const Exception &e) {
            raised = e.message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(report.Info(), info);
        QCOMPARE(report.Page(), page);
        QCOMPARE(report.Code(), code);
    }

    void procedureNames_data()
    {
        QTest::addColumn<QStringList>("code");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain and indented, any case")
            << QStringList{"procedure Foo;", "  PROCEDURE bar;", "begin", "end."} << QStringList{"Foo", "bar"};
        // Foo is left out because of its parameters, and Baz after it is still found.
        QTest::newRow("a parameter list does not count")
            << QStringList{"procedure Foo(Sender: TObject);", "procedure Baz;"} << QStringList{"Baz"};
        // procedureX has no space after the keyword, so it is no declaration.
        QTest::newRow("functions and calls are not declarations")
            << QStringList{"function Foo: Integer;", "  Foo;", "procedureX;"} << QStringList{};
        QTest::newRow("no semicolon takes the rest") << QStringList{"procedure Tail"} << QStringList{"Tail"};
    }

    void procedureNames()
    {
        QFETCH(QStringList, code);
        QFETCH(QStringList, names);
        QCOMPARE(ReportScriptProcedures(code), names);
    }
};

QTEST_MAIN(TestReportFile)
#include "test_ReportFile.moc"
