/*
 * Checks the view of a script's local tables, from the menu that lists them to the form that
 * shows, extends and exports their rows. A shared bed builds the script, records messages and puts
 * scripted answers in place of the file dialogs. Tests either open the form directly or go through
 * the watches view, which opens it modally, so a hook has to read and close it. The export is read
 * back by Python's csv module as an independent reader.
 */
#include "connections/TConnectionLocal.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"
#include "designer/AppendOnlyTableModel.h"
#include "designer/LocalTableExport.h"
#include "designer/RegisterDesignerClasses.h"
#include "designer/TLocalTableForm.h"
#include "designer/TLocalTableMenuItem.h"
#include "designer/WatchesView.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include "tests/support/ModalDialogs.h"

#include "core/gui/FileDialogs.h"

#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// A script with a local-table database "Memory" (tables Lines and Notes)
// and a file database that keeps no local tables.
class LocalTablesBed
{
public:
    LocalTablesBed()
        : notifier(std::make_shared<RecordingNotifier>())
        , m_scoped(notifier)
    {
        RegisterDesignerClasses();
        // The file database is added first so that "Memory" is at index 1, the place where Local()
        // and the tests look for it.
        TJuxScriptDatabase *file = script.Databases()->Add();
        file->SetDatabaseName("Files");
        file->SetConnectionType("TConnectionSQLite");
        TJuxScriptDatabase *memory = script.Databases()->Add();
        memory->SetDatabaseName("Memory");
        memory->SetConnectionType("TConnectionLocal");
        TLocalTable *lines = Local().Tables()->Add();
        lines->TableName = "Lines";
        lines->FieldDefs()->Add("Code", ftString, 40);
        lines->FieldDefs()->Add("Note", ftString, 200);
        lines->FieldDefs()->Add("Amount", ftInteger);
        // Add puts the new table at the end, so the next line reaches it as item 1.
        Local().Tables()->Add()->TableName = "Notes";
        Local().Tables()->GetItem(1)->FieldDefs()->Add("Text", ftString, 20);
        view.Script = [this] { return &script; };
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        // The raw pointer is kept because ownership moves to the installed dialogs below. Tests
        // set the next answer through it.
        dialogs = scripted.get();
        m_oldDialogs = InstallFileDialogs(std::move(scripted));
    }
    // Putting the former dialogs back also ends the scripted ones, so "dialogs" must not be used
    // after this.
    ~LocalTablesBed() { InstallFileDialogs(std::move(m_oldDialogs)); }

    TConnectionLocal &Local()
    {
        return *qobject_cast<TConnectionLocal *>(script.Databases()->GetItem(1)->Connection());
    }

    // The rows, each bound, into the open connection's table Lines.
    void InsertLines(const QList<QStringList> &rows)
    {
        // The connection is opened on the calling thread and left open, so the form or view used
        // afterwards finds the rows there.
        Local().Open();
        for (const QStringList &row : rows) {
            // Each row needs three texts, the third a number: toInt turns other text into 0
            // without an error.
            TPrettyParams params{{"c", Variant(row.at(0))}, {"n", Variant(row.at(1))},
                                 {"a", Variant(row.at(2).toInt())}};
            Local().ExecuteQuery("INSERT INTO Lines (Code, Note, Amount) VALUES (:c, :n, :a)", params);
        }
    }

    // Declared before the scoped notifier, which is built from it: members are initialized in the
    // order of declaration.
    std::shared_ptr<RecordingNotifier> notifier;
    TJuxtornScript script;
    WatchesView view;
    QTemporaryDir folder;
    ScriptedFileDialogs *dialogs = nullptr;

private:
    ScopedNotifier m_scoped;
    std::unique_ptr<FileDialogs> m_oldDialogs;
};

// The file read back by python3's csv module with ";" as the delimiter,
// one JSON array of rows.
QByteArray ReadWithPythonCsv(const QString &fileName)
{
    QProcess python;
    // newline='' keeps line breaks inside a quoted value as they are in the file, and
    // ensure_ascii=False prints letters such as "Ø" as themselves, so the result can be compared
    // directly.
    python.start("python3", {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                             "    print(json.dumps(list(csv.reader(f, delimiter=';')), ensure_ascii=False))\n",
                             fileName});
    // Waits up to 30 seconds. If Python does not start or finish, the output is empty or
    // incomplete and the caller's comparison fails.
    python.waitForFinished(30000);
    return python.readAllStandardOutput().trimmed();
}

} // namespace

class TestLocalTableView : public QObject
{
    Q_OBJECT

private slots:
    void onlyValuesThatWouldBreakARowAreQuoted_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        // The separator is a semicolon, so a comma or a blank needs no quotes.
        QTest::newRow("plain") << "milk 1,5" << "milk 1,5";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("semicolon") << "a;b" << "\"a;b\"";
        // Quotes inside the value are doubled and the whole is then quoted: say "hi" becomes "say
        // ""hi""".
        QTest::newRow("quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
        QTest::newRow("line break") << "one\r\ntwo" << "\"one\r\ntwo\"";
    }

    void onlyValuesThatWouldBreakARowAreQuoted()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(LocalTableExport::Value(value), written);
    }

    void theExportReadsBackAsTheTable()
    {
        LocalTablesBed bed;
        bed.InsertLines({{"A1", "plain", "3"}, {"B;2", "with; semicolon", "4"},
                         {"C3", "say \"hi\"\nnext line", "5"}, {"Ø4", "ünïcode", "6"}});
        TLocalTableForm form;
        form.OpenTable(*bed.script.Databases()->GetItem(1), "Lines");
        // NewRow is the index of the blank row for entry. It follows the stored rows 0 to 3, so it
        // also tells their number.
        QCOMPARE(form.Model()->NewRow(), 4);
        const QString file = bed.folder.path() + "/lines";
        // The answer has no extension; the export adds ".csv" to it.
        bed.dialogs->NextAnswer = file;
        form.Export();
        QVERIFY(QFile::exists(file + ".csv"));
        // The field names come first, then the four records. The blank row for entry is not
        // exported, and numbers are read back as text.
        QCOMPARE(QString::fromUtf8(ReadWithPythonCsv(file + ".csv")),
                 QStringLiteral("[[\"Code\", \"Note\", \"Amount\"], [\"A1\", \"plain\", \"3\"], "
                                "[\"B;2\", \"with; semicolon\", \"4\"], "
                                "[\"C3\", \"say \\\"hi\\\"\\nnext line\", \"5\"], "
                                "[\"Ø4\", \"ünïcode\", \"6\"]]"));
        // The dataset stays on its last record.
        QVERIFY(form.DataSet()->Eof());
    }

    void onlyANewRecordCanBeEntered()
    {
        LocalTablesBed bed;
        bed.InsertLines({{"A1", "first", "1"}});
        TLocalTableForm form;
        form.OpenTable(*bed.script.Databases()->GetItem(1), "Lines");
        QAbstractItemModel *model = form.grid->model();
        // One stored record and the blank row for entry, which is marked "*" in its header.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        // setData can be called without asking for the flags first, so the model has to refuse a
        // stored row by itself.
        QVERIFY(!model->setData(model->index(0, 0), "changed"));
        QVERIFY(model->setData(model->index(1, 0), "B;2"));
        // The Note cell is skipped on purpose, to see what an untouched cell is stored as.
        QVERIFY(model->setData(model->index(1, 2), "7"));
        // Enter in the new row posts it.
        form.grid->setCurrentIndex(model->index(1, 0));
        QTest::keyClick(form.grid, Qt::Key_Return);
        // The posted row stays at index 1 as a stored record, and a fresh blank row follows at
        // index 2.
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("B;2"));
        QCOMPARE(model->index(1, 1).data().toString(), QString());
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("7"));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("A1"));
        // The record is in the table, its empty cell as Null.
        std::unique_ptr<TDataSet> check(
            bed.Local().OpenQuery(nullptr, "SELECT COUNT(*) FROM Lines WHERE Note IS NULL AND Amount = 7", {}, false));
        check->Open();
        QCOMPARE(check->Fields(0)->AsString(), QStringLiteral("1"));
        check.reset();
        // A new row left empty adds nothing.
        QTest::keyClick(form.grid, Qt::Key_Return);
        QCOMPARE(model->rowCount(), 3);
    }

    void theSubmenuListsTheLocalTables()
    {
        LocalTablesBed bed;
        QMenu menu;
        bed.view.FillLocalTablesMenu(menu);
        QStringList captions;
        for (QAction *action : menu.actions()) {
            auto *item = qobject_cast<TLocalTableMenuItem *>(action);
            QVERIFY(item);
            // "Files" keeps no local tables, so it adds no items to the menu.
            QCOMPARE(item->Database, QStringLiteral("Memory"));
            captions.append(item->text() + u'/' + item->TableName);
        }
        QCOMPARE(captions, QStringList({"Lines/Lines", "Notes/Notes"}));
        // Each opening rebuilds it.
        bed.Local().Tables()->Add()->TableName = "Extra";
        bed.view.FillLocalTablesMenu(menu);
        // Three items show that the menu was cleared first; adding to the two old ones would have
        // given five.
        QCOMPARE(menu.actions().size(), 3);
    }

    void choosingATableShowsItsRows()
    {
        LocalTablesBed bed;
        bed.InsertLines({{"A1", "first", "1"}, {"B2", "second", "2"}});
        QMenu menu;
        bed.view.FillLocalTablesMenu(menu);
        QString caption;
        // Stays at -1 if no table form appears, which the check for two rows would then report.
        int rows = -1;
        // Registered before the trigger, because that call only returns once the modal form has
        // been closed.
        WhenModalShows([&](QWidget *modal) {
            if (auto *form = qobject_cast<TLocalTableForm *>(modal)) {
                caption = form->windowTitle();
                rows = form->Model()->NewRow();
                QTest::keyClick(form, Qt::Key_Escape);
            }
        });
        menu.actions().first()->trigger();
        QCOMPARE(caption, QStringLiteral("Local table"));
        QCOMPARE(rows, 2);
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void aClosedConnectionIsOpenedFirst()
    {
        LocalTablesBed bed;
        QVERIFY(!bed.Local().Active());
        TLocalTableMenuItem item;
        // Written in small letters although the database is called "Memory": the name is found
        // without regard to case.
        item.Database = "memory";
        item.TableName = "Notes";
        int rows = -1;
        WhenModalShows([&](QWidget *modal) {
            auto *form = qobject_cast<TLocalTableForm *>(modal);
            // Another kind of dialog gives -2, which tells it apart from no dialog at all. It is
            // closed in either case, so the test cannot hang on it.
            rows = form ? form->Model()->NewRow() : -2;
            modal->close();
        });
        bed.view.OpenLocalTable(item);
        QCOMPARE(rows, 0);
        QVERIFY(bed.Local().Active());
    }

    void aConnectionOpenOnARunThreadIsRefusedNotShared()
    {
        LocalTablesBed bed;
        // The helper thread has already ended when the view is asked. What gets refused is a
        // connection opened on another thread, even if that thread is no longer running.
        std::thread([&] { bed.Local().Open(); }).join();
        TLocalTableMenuItem item;
        item.Database = "Memory";
        item.TableName = "Lines";
        bool raised = false;
        try {
            // No modal hook is set, so the refusal has to come before the form is shown.
            bed.view.OpenLocalTable(item);
        } catch (const Exception &) {
            raised = true;
        }
        QVERIFY(raised);
        // The connection is closed away from the main thread as well, before the bed is taken
        // down.
        std::thread([&] { bed.Local().Close(); }).join();
    }

    void aMissingDatabaseRaisesBeforeTheViewOpens()
    {
        LocalTablesBed bed;
        TLocalTableMenuItem item;
        item.Database = "Gone";
        item.TableName = "Lines";
        try {
            bed.view.OpenLocalTable(item);
            QFAIL("no error");
        } catch (const Exception &error) {
            // The text is compared too, so an error raised for a different reason does not pass.
            QCOMPARE(error.message(), QStringLiteral("Can't find database \"Gone\"."));
        }
    }
};

QTEST_MAIN(TestLocalTableView)
#include "test_LocalTableView.moc"
