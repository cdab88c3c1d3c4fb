/*
 * Writes runs through the server's own database class and reads them back through the console:
 * first its queries, then the history window, the background count and the main window. Tests that
 * loop over the database kinds use unique trigger names and delete their rows, because server
 * tables are shared; the others work on the embedded file in the test's data folder. Runs are
 * written oldest first and listed newest first, so list row 0 is the last run written. Where the
 * console's own view of a file is not enough, the sqlite3 program is asked.
 */
#include "ConsoleTestSupport.h"

#include "console/CompareGridModel.h"
#include "console/ConsoleHistory.h"
#include "console/ConsoleTexts.h"
#include "console/HistoryLogText.h"
#include "console/HistoryQueries.h"
#include "console/TCompareForm.h"
#include "console/TExecutionHistoryForm.h"
#include "console/TRefreshStatusesThread.h"
#include "console/TJuxScriptConfigureMainForm.h"
#include "console/TriggerTreeModel.h"
#include "core/gui/FileDialogs.h"
#include "core/values/DateTimeCodec.h"
#include "server/THistoryDatabase.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/RegionalScope.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

namespace {

// The kinds of history the console reads: the embedded file, an SQLite file
// the trigger file names, and PostgreSQL and MariaDB when the test servers
// run.
struct HistoryKind
{
    QString name;
    HistorySettings settings;
};

// The two SQLite kinds are always there. A server kind is added when its host variable is set; its
// other variables are read unchecked, so a missing one gives an empty setting.
std::vector<HistoryKind> HistoryKinds(const QString &folder)
{
    HistorySettings sqliteFile;
    sqliteFile.Provider = QStringLiteral("SQLite");
    sqliteFile.Database = folder + QStringLiteral("outside.s3db");
    std::vector<HistoryKind> kinds{{QStringLiteral("embedded"), HistorySettings{}},
                                   {QStringLiteral("SQLite file"), sqliteFile}};
    if (qEnvironmentVariableIsSet("BRIMVALE_TEST_PG_HOST")) {
        HistorySettings postgres;
        postgres.Provider = QStringLiteral("PostgreSQL");
        postgres.Server = qEnvironmentVariable("BRIMVALE_TEST_PG_HOST") + u':'
                          + qEnvironmentVariable("BRIMVALE_TEST_PG_PORT");
        postgres.UserName = qEnvironmentVariable("BRIMVALE_TEST_PG_USER");
        postgres.Database = qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE");
        kinds.push_back({QStringLiteral("PostgreSQL"), postgres});
    }
    if (qEnvironmentVariableIsSet("BRIMVALE_TEST_MYSQL_HOST")) {
        HistorySettings mariaDb;
        // MariaDB is reached through the MySQL provider; the name given below is just the label in
        // failure messages.
        mariaDb.Provider = QStringLiteral("MySQL");
        mariaDb.Server = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_HOST") + u':'
                         + qEnvironmentVariable("BRIMVALE_TEST_MYSQL_PORT");
        mariaDb.UserName = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_USER");
        mariaDb.Password = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_PASSWORD");
        mariaDb.Database = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_DATABASE");
        kinds.push_back({QStringLiteral("MariaDB"), mariaDb});
    }
    return kinds;
}

// A trigger name no other test run uses (the servers' tables are shared).
QString UniqueName(const QString &prefix)
{
    static int counter = 0;
    // The process id keeps test programs running side by side apart, the clock keeps later runs
    // apart, and the counter separates two names made within one millisecond.
    return prefix + QString::number(QCoreApplication::applicationPid()) + u'x'
           + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'x' + QString::number(++counter);
}

// Dates count in days, with the time as a fraction. Run i starts at minute i past ten, so up to 60
// runs fit into the hour. The 250 milliseconds are in the stored value but not in the window's
// list, which shows 10:02:00 for run 2.
double Started(int minute)
{
    return DateTimeCodec::encodeDate(2026, 3, 2) + DateTimeCodec::encodeTime(10, minute, 0, 250);
}

// Rows written the way the server writes them, oldest first.
void WriteRuns(const HistorySettings &settings, const QString &trigger, const QList<int> &statuses,
               const QStringList &logs = {})
{
    THistoryDatabase database(settings);
    database.Open();
    // Rows go in with rising i and the ids rise with them, which is what newest first rests on:
    // the last status in the list is the newest run.
    for (int i = 0; i < statuses.size(); ++i) {
        THistoryRow row;
        row.TriggerName = trigger;
        row.Started = Started(i);
        // 86400 seconds make a day, so this adds two seconds: a run started at 10:04:00.250 ends
        // at 10:04:02.250.
        row.Finished = row.Started + 2.0 / 86400;
        row.Status = statuses[i];
        row.Log = i < logs.size() ? logs[i] : QStringLiteral("[Started]  run %1\r\n").arg(i);
        // Counted from the text, so log and count agree: 1failed and 2info with their line ends
        // give 2.
        row.LogCount = int(TextLines(row.Log).size());
        row.TriggerNote = QStringLiteral("note %1").arg(i);
        database.Insert(row);
    }
}

QList<int> StatusesOf(const QList<HistoryRun> &runs)
{
    QList<int> statuses;
    for (const HistoryRun &run : runs)
        statuses += run.Status;
    return statuses;
}

// Goes through the sqlite3 command line program and not through the console's own classes, so it
// checks the file independently. The program has to be installed; if it cannot start, the result
// is an empty text.
QString Sqlite(const QString &file, const QString &sql)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file, sql});
    sqlite.waitForFinished(-1);
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// The memo's text with the line ends a file has.
QString MemoAsFile(const QPlainTextEdit *memo)
{
    QString text = memo->toPlainText();
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QStringList Column(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts += list->topLevelItem(row)->text(column);
    return texts;
}

} // namespace

// The console's history: its queries on the databases the server writes,
// the history window over them, the status counts of the main window's
// tree, the table check, clearing, and the comparison of two runs.
class TestExecutionHistory : public QObject
{
    Q_OBJECT

    std::optional<DataFolderGuard> m_data;
    std::shared_ptr<RecordingNotifier> m_notifier;
    std::optional<ScopedNotifier> m_scopedNotifier;
    std::optional<RegionalScope> m_regional;

private slots:
    void initTestCase() { PrepareConsoleTests(); }

    void init()
    {
        m_data.emplace();
        m_notifier = std::make_shared<RecordingNotifier>();
        m_scopedNotifier.emplace(m_notifier);
        // Fixes the regional settings, because the list's dates, such as 02.03.2026 10:02:00, are
        // compared as text and would otherwise follow the machine.
        m_regional.emplace(RegionalSettings{});
    }

    void cleanup()
    {
        m_regional.reset();
        m_scopedNotifier.reset();
        m_data.reset();
    }

    void runsAreFilteredLimitedAndNewestFirst()
    {
        for (const HistoryKind &kind : HistoryKinds(m_data->path())) {
            const QString trigger = UniqueName(QStringLiteral("Filter"));
            const QString other = UniqueName(QStringLiteral("Other"));
            // Oldest first: 0, 3, 0, -1 (running), 1.
            WriteRuns(kind.settings, trigger, {0, 3, 0, -1, 1});
            // A second trigger in the same table, to show that the name filter and the delete keep
            // to one trigger.
            WriteRuns(kind.settings, other, {0, 1});
            HistoryQueries history(kind.settings);

            struct Case
            {
                bool success, errors;
                int limit;
                QList<int> statuses;
            };
            // Both switches on and both off ask the same: no filter by status. Errors alone means
            // any status but 0, so the running run, -1, is among them. The limit counts the
            // filtered rows from the newest on.
            const Case cases[] = {
                {true, true, 10, {1, -1, 0, 3, 0}},
                {false, false, 10, {1, -1, 0, 3, 0}},
                {true, false, 10, {0, 0}},
                {false, true, 10, {1, -1, 3}},
                {true, true, 2, {1, -1}},
                {false, true, 1, {1}},
            };
            for (const Case &c : cases) {
                const QList<HistoryRun> runs = history.GetTriggerHistory(trigger, c.limit, c.success, c.errors);
                QVERIFY2(StatusesOf(runs) == c.statuses,
                         qPrintable(kind.name + QStringLiteral(" %1 %2 %3").arg(c.success).arg(c.errors).arg(c.limit)));
            }
            const QList<HistoryRun> runs = history.GetTriggerHistory(trigger, 10, true, true);
            for (int i = 1; i < runs.size(); ++i)
                QVERIFY(runs[i - 1].Id > runs[i].Id);
            // The newest run, its values as the server wrote them.
            QCOMPARE(runs[0].TriggerNote, QString("note 4"));
            // Compared as text, since a date that went through a database may differ from the
            // original double in its last bits.
            QCOMPARE(THistoryDatabase::DateTimeText(runs[0].Started.value()),
                     THistoryDatabase::DateTimeText(Started(4)));
            QCOMPARE(THistoryDatabase::DateTimeText(runs[0].Finished.value()),
                     THistoryDatabase::DateTimeText(Started(4) + 2.0 / 86400));
            QCOMPARE(runs[0].LogCount.value(), 1);
            // Index 4 is the oldest of five runs, so its log says run 0.
            QCOMPARE(history.OpenLogById(runs[4].Id), QString("[Started]  run 0\r\n"));
            // An id without a row gives an empty text and no error.
            QCOMPARE(history.OpenLogById(-5), QString());

            // Deleting one trigger's history leaves the others'.
            history.DeleteHistory(trigger);
            QVERIFY(history.GetTriggerHistory(trigger, 10, true, true).isEmpty());
            QCOMPARE(history.GetTriggerHistory(other, 10, true, true).size(), 2);
            // Server tables outlive the test program, so the test removes its own rows.
            history.DeleteHistory(other);
        }
    }

    void statementsAreTheLinesOfTheirForm()
    {
        // The limit is written into the text, while the trigger name is bound as a parameter. A
        // line for the status appears if just one kind is wanted.
        QCOMPARE(HistoryQueries::RunsStatement(50, false, true),
                 QString("SELECT Id, Started, Finished, Status, LogCount, TriggerNote\n"
                         "FROM  History\n"
                         "WHERE TriggerName = :triggerName\n"
                         "AND Status <> 0\n"
                         "ORDER BY Id DESC\n"
                         "LIMIT 50"));
        QVERIFY(!HistoryQueries::RunsStatement(10, true, true).contains("AND Status"));
        QVERIFY(HistoryQueries::RunsStatement(10, true, false).contains("\nAND Status = 0\n"));
        QCOMPARE(HistoryQueries::StatusText(0), QString("Success"));
        QCOMPARE(HistoryQueries::StatusText(-1), QString("Running"));
        QCOMPARE(HistoryQueries::StatusText(3), QString("Errors"));
    }

    void olderLogFormIsShownWithStatusWords_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server's form as stored")
            << "[Started]  10:00\r\n[Info]     2 lines\r\n" << "[Started]  10:00\r\n[Info]     2 lines\r\n";
        // Digits 0 and 3 become [Success], 1 and 4 [Error], 2 [Info] and 5 [Running], padded to
        // ten characters; 6, 7 and 9 are taken off without a word. The last line has no line end
        // in the stored text and gets one when shown.
        QTest::newRow("each digit") << "0a\r\n1b\r\n2c\r\n3d\r\n4e\r\n5f\r\n6g\r\n7h\r\n9i"
                                    << "[Success] a\r\n[Error]   b\r\n[Info]    c\r\n[Success] d\r\n"
                                       "[Error]   e\r\n[Running] f\r\ng\r\nh\r\ni\r\n";
        QTest::newRow("an empty line is kept") << "2one\r\n\r\n2two\r\n" << "[Info]    one\r\n\r\n[Info]    two\r\n";
        QTest::newRow("a line without digit is shown as it is")
            << "2one\r\nplain text\r\n1two" << "[Info]    one\r\nplain text\r\n[Error]   two\r\n";
        // The single line feed ends a line as well and comes out as CR LF; the 7 goes without a
        // status word.
        QTest::newRow("bare line feeds") << "2one\n7two\n" << "[Info]    one\r\ntwo\r\n";
        QTest::newRow("empty log") << "" << "";
    }

    void olderLogFormIsShownWithStatusWords()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(HistoryLogText(stored), shown);
    }

    void theWindowListsFiltersAndShowsLogs()
    {
        for (const HistoryKind &kind : HistoryKinds(m_data->path())) {
            const QString trigger = UniqueName(QStringLiteral("Window"));
            WriteRuns(kind.settings, trigger, {0, 1, 0},
                      {QStringLiteral("[Started]  a\r\n"), QStringLiteral("1failed\r\n2info\r\n"),
                       QStringLiteral("[Started]  c\r\n[Finished] c\r\n")});
            HistoryQueries history(kind.settings);
            TExecutionHistoryForm form(history);
            form.TriggerName = trigger;
            form.LoadList();
            QTreeWidget *list = form.Executions();
            QCOMPARE(Column(list, 0), QStringList({"Success", "Errors", "Success"}));
            QCOMPARE(Column(list, 1), QStringList({"note 2", "note 1", "note 0"}));
            QCOMPARE(Column(list, 2).first(), QString("02.03.2026 10:02:00"));
            QCOMPARE(Column(list, 3).first(), QString("02.03.2026 10:02:02"));
            QCOMPARE(Column(list, 4), QStringList({"2", "2", "1"}));
            // The first run is selected and shows its log.
            QCOMPARE(list->currentItem(), list->topLevelItem(0));
            QCOMPARE(form.LogMemo()->toPlainText(), QString("[Started]  c\n[Finished] c\n"));
            list->setCurrentItem(list->topLevelItem(1));
            // Making another row current loads its log, and the older digit form is translated:
            // the 1 of 1failed becomes [Error].
            QCOMPARE(form.LogMemo()->toPlainText(), QString("[Error]   failed\n[Info]    info\n"));

            // Only errors; then both buttons up.
            form.Action("acShowSuccessful")->trigger();
            // Both buttons start down. The first click lets the one for successful runs up and
            // leaves the errors; the second lets the other up, and with both up nothing is
            // filtered.
            QCOMPARE(Column(list, 0), QStringList({"Errors"}));
            form.Action("acShowErrors")->trigger();
            QCOMPARE(Column(list, 0), QStringList({"Success", "Errors", "Success"}));
            history.DeleteHistory(trigger);
        }
    }

    void theLimitListCutsTheRuns()
    {
        HistorySettings embedded;
        const QString trigger = QStringLiteral("Many");
        // Twelve runs lie between the first limit, 10, and the second, 50, so the list grows when
        // the limit is raised.
        WriteRuns(embedded, trigger, QList<int>(12, 0));
        HistoryQueries history(embedded);
        TExecutionHistoryForm form(history);
        form.TriggerName = trigger;
        form.LoadList();
        QCOMPARE(form.Executions()->topLevelItemCount(), 10);
        auto *limit = form.findChild<QComboBox *>("cbLimit");
        QCOMPARE(limit->count(), 6);
        QCOMPARE(limit->itemText(5), QString("1000000"));
        // Choosing an entry reloads the list by itself; LoadList is not called here.
        limit->setCurrentIndex(1); // 50
        QCOMPARE(form.Executions()->topLevelItemCount(), 12);
        // No runs: an empty list and an empty log.
        form.TriggerName = QStringLiteral("Nobody");
        form.LoadList();
        QCOMPARE(form.Executions()->topLevelItemCount(), 0);
        QVERIFY(form.LogMemo()->toPlainText().isEmpty());
    }

    void exportWritesWhatTheMemoShows()
    {
        HistorySettings embedded;
        const QString serverLog = QStringLiteral("[Started]  10:00\r\n[Info]     K\u00f6ln\r\n[Finished] 10:01\r\n");
        WriteRuns(embedded, "Export", {0, 0}, {QStringLiteral("2older\r\n\r\n7form\r\n"), serverLog});
        HistoryQueries history(embedded);
        TExecutionHistoryForm form(history);
        form.TriggerName = QStringLiteral("Export");
        form.LoadList();
        auto *dialogs = new ScriptedFileDialogs;
        // Ownership passes to the installer. The raw pointer is kept to set the next answer, and
        // is not to be used once the dialogs are replaced at the end.
        InstallFileDialogs(std::unique_ptr<FileDialogs>(dialogs));

        // The server's log: the file is the stored text, and what the memo shows.
        dialogs->NextAnswer = m_data->path() + "server";
        // The chosen name has no extension, and the export adds one: server becomes server.txt.
        form.Action("acExport")->trigger();
        QFile server(m_data->path() + "server.txt");
        QVERIFY(server.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(server.readAll());
        QCOMPARE(written, serverLog);
        QCOMPARE(written, MemoAsFile(form.LogMemo()));

        // The older form: the file has the status words the memo shows.
        form.Executions()->setCurrentItem(form.Executions()->topLevelItem(1));
        dialogs->NextAnswer = m_data->path() + "older.txt";
        form.Action("acExport")->trigger();
        QFile older(m_data->path() + "older.txt");
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(older.readAll()), MemoAsFile(form.LogMemo()));
        // Stored as 2older, an empty line and 7form: the 2 becomes [Info], the empty line stays
        // and the 7 is dropped.
        QCOMPARE(form.LogMemo()->toPlainText(), QString("[Info]    older\n\nform\n"));
        InstallFileDialogs(nullptr);
    }

    void searchFindsTheFirstCharacterAndWalksThroughRuns()
    {
        HistorySettings embedded;
        // Oldest first; the list shows them newest first.
        WriteRuns(embedded, "Search", {0, 0, 0},
                  {QStringLiteral("[Info]     needle late\r\n"), QStringLiteral("[Info]     nothing\r\n"),
                   QStringLiteral("Needle first\r\n[Info]     needle again\r\n")});
        HistoryQueries history(embedded);
        TExecutionHistoryForm form(history);
        form.TriggerName = QStringLiteral("Search");
        form.LoadList();
        form.ShowSearch();
        auto *edit = form.findChild<QLineEdit *>("eSearch");
        edit->setText(QStringLiteral("NEEDLE"));

        // The shown log from its start: the very first character.
        form.SearchFromStart();
        // Position 0 needs a search that begins before the first character; one that steps on from
        // the cursor first would miss it.
        QCOMPARE(form.LogMemo()->textCursor().selectionStart(), 0);
        QCOMPARE(form.LogMemo()->textCursor().selectedText(), QString("Needle"));
        // F3 goes on, then starts again from the top.
        form.SearchNext();
        // 24 here: Needle first and its line feed make 13 characters, the padded [Info] another
        // 11.
        const int second = int(form.LogMemo()->toPlainText().indexOf("needle again"));
        QCOMPARE(form.LogMemo()->textCursor().selectionStart(), second);
        form.SearchNext();
        QCOMPARE(form.LogMemo()->textCursor().selectionStart(), 0);

        // Through all runs: past the run without it to the oldest one.
        form.findChild<QCheckBox *>("cbAllHistory")->setChecked(true);
        // The ticked box changes nothing while the shown log has a further match, so this goes
        // from 0 to the second one.
        form.SearchNext();
        QCOMPARE(form.LogMemo()->textCursor().selectionStart(), second);
        form.SearchNext();
        // The shown log has no match left. Row 1 does not contain the word, so the search ends at
        // row 2, whose match lies behind the 11 characters of the padded status word.
        QCOMPARE(form.Executions()->indexOfTopLevelItem(form.Executions()->currentItem()), 2);
        QCOMPARE(form.LogMemo()->textCursor().selectedText(), QString("needle"));
        QCOMPARE(form.LogMemo()->textCursor().selectionStart(), int(QString("[Info]     ").size()));
        // Enter starts at the first run again.
        form.SearchFromStart();
        QCOMPARE(form.Executions()->indexOfTopLevelItem(form.Executions()->currentItem()), 0);
        QCOMPARE(form.LogMemo()->textCursor().selectionStart(), 0);
    }

    void deleteHistoryAsksAndRemovesOnlyThisTrigger()
    {
        HistorySettings embedded;
        WriteRuns(embedded, "Gone", {0, 1});
        WriteRuns(embedded, "Kept", {0});
        HistoryQueries history(embedded);
        TExecutionHistoryForm form(history);
        form.TriggerName = QStringLiteral("Gone");
        form.LoadList();

        // Answers no. The scope below puts it in the place of the test's notifier, which is back
        // in force after the block and answers yes.
        auto refuse = std::make_shared<RecordingNotifier>(mrNo);
        {
            ScopedNotifier scoped(refuse);
            form.Action("acDeleteHistory")->trigger();
        }
        QCOMPARE(refuse->Messages, QStringList({"Delete history?"}));
        QCOMPARE(form.Executions()->topLevelItemCount(), 2);

        form.Action("acDeleteHistory")->trigger();
        QCOMPARE(form.Executions()->topLevelItemCount(), 0);
        QVERIFY(form.LogMemo()->toPlainText().isEmpty());
        QCOMPARE(history.GetTriggerHistory("Kept", 10, true, true).size(), 1);
    }

    void compareNeedsExactlyTwoRuns_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("one") << QList<int>{0};
        QTest::newRow("three") << QList<int>{0, 1, 2};
    }

    void compareNeedsExactlyTwoRuns()
    {
        QFETCH(QList<int>, selected);
        HistorySettings embedded;
        WriteRuns(embedded, "Pair", {0, 0, 0});
        HistoryQueries history(embedded);
        TExecutionHistoryForm form(history);
        form.TriggerName = QStringLiteral("Pair");
        form.LoadList();
        // LoadList leaves the first row selected, which would count as a selected run.
        form.Executions()->clearSelection();
        for (int row : selected)
            form.Executions()->topLevelItem(row)->setSelected(true);
        // The message is all that may appear: no handler is set for a modal window, so a
        // comparison that opened would hold up the test.
        form.Action("acCompare")->trigger();
        QCOMPARE(m_notifier->Messages, QStringList({"Select two history items."}));
    }

    void compareShowsTheNewerRunFirst()
    {
        HistorySettings embedded;
        WriteRuns(embedded, "Pair", {0, 0, 0},
                  {QStringLiteral("[Started]  a\r\n"), QStringLiteral("[Started]  a\r\n[Info]     old\r\n"),
                   QStringLiteral("[Started]  a\r\n[Info]     new\r\n[Finished] a\r\n")});
        HistoryQueries history(embedded);
        TExecutionHistoryForm form(history);
        form.TriggerName = QStringLiteral("Pair");
        form.LoadList();
        form.Executions()->clearSelection();
        // The older run is selected first, which shows that the order of clicks does not decide
        // the sides.
        form.Executions()->topLevelItem(1)->setSelected(true);
        form.Executions()->topLevelItem(0)->setSelected(true);

        QStringList left, right, counts;
        QList<QColor> colours;
        // Runs while acCompare is still executing, so the texts are copied here and compared after
        // the window has closed.
        WhenModalShows([&](QWidget *modal) {
            auto *compare = qobject_cast<TCompareForm *>(modal);
            // A modal window of another kind is closed as well; the lists then stay empty and the
            // comparisons below fail, where an open window would hang the test.
            if (compare) {
                CompareGridModel *model = compare->Model();
                for (int row = 0; row < model->rowCount(); ++row) {
                    left += model->index(row, CompareGridModel::ColLine1).data().toString();
                    right += model->index(row, CompareGridModel::ColLine2).data().toString();
                    colours += model->index(row, CompareGridModel::ColLine2).data(Qt::BackgroundRole).value<QColor>();
                }
                for (int panel = 0; panel < 4; ++panel)
                    counts += compare->StatusPanel(panel);
            }
            modal->close();
        });
        form.Action("acCompare")->trigger();
        QCOMPARE(left, QStringList({"[Started]  a", "[Info]     new", "[Finished] a"}));
        QCOMPARE(right, QStringList({"[Started]  a", "[Info]     old", ""}));
        // The newer run is on the left, so a line that only it has, [Finished] a, counts as
        // deleted and is light red; the changed second line is light green.
        QCOMPARE(colours, QList<QColor>({Qt::white, QColor(0xAA, 0xFF, 0xAA), QColor(0xFF, 0xAA, 0xAA)}));
        QCOMPARE(counts, QStringList({" Matches: 1", " Modifies: 1", " Adds: 0", " Deletes: 1"}));
    }

    void theRefreshThreadCountsOnItsOwnConnectionAndEndsWhenAsked()
    {
        for (const HistoryKind &kind : HistoryKinds(m_data->path())) {
            const QString busy = UniqueName(QStringLiteral("Busy"));
            const QString idle = UniqueName(QStringLiteral("Idle"));
            WriteRuns(kind.settings, busy, {0, 3, 0, -1});
            const HistoryTarget target = THistoryDatabase::TargetOf(kind.settings);

            QStringList counted;
            {
                TRefreshStatusesThread thread(target, {busy, idle});
                connect(&thread, &TRefreshStatusesThread::StatusCounted, this,
                        [&counted](const QString &name, const QString &status) { counted += name + '=' + status; });
                thread.start();
                QTRY_VERIFY(thread.isFinished());
                // The thread emits while it runs in the background and the receiver lives in the
                // main thread, so the calls are queued. Some may still be waiting when the thread
                // has finished; this delivers them.
                QCoreApplication::sendPostedEvents(this);
            }
            // Successes over runs, in the order of the names given: of 0, 3, 0 and -1 two
            // succeeded out of four, the running one included. A trigger without rows is reported
            // too, as 0/0.
            QCOMPARE(counted, QStringList({busy + "=2/4", idle + "=0/0"}));

            // Asked to end before its first name: nothing is counted.
            counted.clear();
            {
                TRefreshStatusesThread thread(target, {busy, idle});
                connect(&thread, &TRefreshStatusesThread::StatusCounted, this,
                        [&counted](const QString &name, const QString &) { counted += name; });
                // Asked before start, so the request has to survive the start of the thread.
                thread.RequestEnd();
                thread.start();
                QTRY_VERIFY(thread.isFinished());
                QCoreApplication::sendPostedEvents(this);
            }
            QVERIFY2(counted.isEmpty(), qPrintable(kind.name));
            HistoryQueries(kind.settings).DeleteHistory(busy);
        }
        QCOMPARE(TRefreshStatusesThread::StatusText(12, 345), QString("12/345"));
    }

    void theTreeShowsEachTriggersRunCounts()
    {
        WriteTriggerFile(TJuxtornServerFile::DefaultFileName(), {{"Orders", {"T:Nightly", "M:Shop", "T:Idle"}}}, true);
        HistorySettings embedded;
        WriteRuns(embedded, "Nightly", {0, 1, 0});
        WriteRuns(embedded, "Shop", {3});
        TJuxScriptConfigureMainForm form;
        TriggerTreeModel &model = *form.Model();
        // Gives the status column of a trigger. A missing node gives a text of its own, so it is
        // not taken for a blank count.
        auto status = [&model](const QString &name) {
            for (const QModelIndex &node : model.NodesInOrder()) {
                const TJuxtornTrigger *trigger = model.TriggerAt(node);
                if (trigger && trigger->Name() == name)
                    return node.siblingAtColumn(TriggerTreeModel::ColStatus).data().toString();
            }
            return QString("no node");
        };
        // Idle is the last trigger in the tree and the counts come in that order, so once it has
        // one the other two can be read without waiting.
        QTRY_COMPARE(status("Idle"), QString("0/0"));
        QCOMPARE(status("Nightly"), QString("2/3"));
        QCOMPARE(status("Shop"), QString("0/1"));
        QTRY_VERIFY(!form.History()->Refreshing());

        // F5 in the tree blanks the counts and counts anew.
        WriteRuns(embedded, "Shop", {0});
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.TreeTriggers()->setFocus();
        QTest::keyClick(form.TreeTriggers(), Qt::Key_F5);
        QCOMPARE(status("Shop"), QString());
        QTRY_COMPARE(status("Shop"), QString("1/2"));

        // Closing waits for a count that runs.
        QTRY_VERIFY(!form.History()->Refreshing());
        form.RefreshStatuses();
        form.close();
        // No waiting here: close itself returns after the thread has ended.
        QVERIFY(!form.History()->Refreshing());
        QVERIFY(m_notifier->Messages.isEmpty());
    }

    void theHistoryCommandOpensAWindowForTheTrigger()
    {
        WriteTriggerFile(TJuxtornServerFile::DefaultFileName(), {{"Orders", {"T:Nightly"}}}, true);
        WriteRuns(HistorySettings{}, "Nightly", {0, 1});
        TJuxScriptConfigureMainForm form;
        QModelIndex nightly;
        for (const QModelIndex &node : form.Model()->NodesInOrder()) {
            if (form.Model()->TriggerAt(node))
                nightly = node;
        }
        form.TreeTriggers()->setCurrentIndex(nightly);
        form.Action("acHistory")->trigger();
        // The window is a child of the main form, hence found here, but a top-level window of its
        // own. It is not modal, as trigger() returned while it is open.
        const QList<TExecutionHistoryForm *> windows = form.findChildren<TExecutionHistoryForm *>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->TriggerName, QString("Nightly"));
        QVERIFY(windows[0]->isVisible());
        QVERIFY(windows[0]->isWindow());
        QCOMPARE(windows[0]->Executions()->topLevelItemCount(), 2);
        windows[0]->close();
    }

    void showingTheWindowAddsAMissingLogCountColumn()
    {
        // A table of an older installation, without the column.
        const QString file = THistoryDatabase::EmbeddedFileName();
        Sqlite(file, "CREATE TABLE History (Id INTEGER PRIMARY KEY AUTOINCREMENT, TriggerName VARCHAR(255), "
                     "Started VARCHAR(23), Finished VARCHAR(23), Status INTEGER, Log TEXT, TriggerNote TEXT); "
                     "INSERT INTO History (TriggerName, Status, Log) VALUES ('Old', 0, '2before');");
        WriteTriggerFile(TJuxtornServerFile::DefaultFileName(), {{"Orders", {"T:Old"}}});
        {
            TJuxScriptConfigureMainForm form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.close();
        }
        QVERIFY(m_notifier->Messages.isEmpty());
        // sqlite_master keeps the CREATE text of a table, and SQLite writes an added column into
        // it.
        QVERIFY(Sqlite(file, "SELECT sql FROM sqlite_master WHERE name = 'History'").contains("LogCount INTEGER"));
        // The server writes its rows into it now; the old row has no count.
        WriteRuns(HistorySettings{}, "Old", {1});
        HistoryQueries history(HistorySettings{});
        QVERIFY(!history.CheckTable());
        const QList<HistoryRun> runs = history.GetTriggerHistory("Old", 10, true, true);
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].LogCount.value(), 1);
        // NULL in the old row comes back as no value and not as 0, which would read as an empty
        // log.
        QVERIFY(!runs[1].LogCount);
        QVERIFY(!runs[1].Started);
    }

    void clearHistoryDeletesEveryRowAndCompactsTheFile()
    {
        WriteTriggerFile(TJuxtornServerFile::DefaultFileName(), {{"Orders", {"T:Nightly", "M:Shop"}}}, true);
        // Large enough to show in the file size: three logs of 200002 characters fill about 146
        // pages of 4096 bytes.
        const QString bigLog = QString(200000, u'x') + QStringLiteral("\r\n");
        WriteRuns(HistorySettings{}, "Nightly", {0, 0, 0}, {bigLog, bigLog, bigLog});
        WriteRuns(HistorySettings{}, "Shop", {1});
        TJuxScriptConfigureMainForm form;
        // The count for the tree reads the same file, so it is over before the file is cleared and
        // compacted.
        QTRY_VERIFY(!form.History()->Refreshing());
        const QModelIndex shop = form.Model()->NodesInOrder().last();
        // One trigger is selected, yet the command works on the whole table.
        form.TreeTriggers()->setCurrentIndex(shop);

        auto refuse = std::make_shared<RecordingNotifier>(mrNo);
        {
            ScopedNotifier scoped(refuse);
            form.Action("acClear")->trigger();
        }
        QCOMPARE(refuse->Messages, QStringList({"Clear histoy for all triggers?"}));
        const QString file = THistoryDatabase::EmbeddedFileName();
        QCOMPARE(Sqlite(file, "SELECT COUNT(*) FROM History"), QString("4"));

        form.Action("acClear")->trigger();
        QCOMPARE(Sqlite(file, "SELECT COUNT(*) FROM History"), QString("0"));
        // Compacted: no free pages are left over from the deleted logs.
        QCOMPARE(Sqlite(file, "PRAGMA freelist_count"), QString("0"));
        // Deleting rows alone normally leaves an SQLite file as long as it was, so the low page
        // count shows that it shrank.
        QVERIFY(Sqlite(file, "PRAGMA page_count").toInt() < 20);
        // Only the question: no error.
        QCOMPARE(m_notifier->Messages, QStringList({"Clear histoy for all triggers?"}));
    }
};

QTEST_MAIN(TestExecutionHistory)
#include "test_ExecutionHistory.moc"
