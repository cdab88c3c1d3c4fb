/*
 * Tests the dialog that lists a script's databases and the dialog that edits one of them, by
 * pressing their buttons and then reading the script, the rows and the messages. DatabasesBed
 * holds the script, a temporary folder and a notifier that records messages and gives queued
 * answers in place of message boxes. Tests put databases into the script first and then call Form,
 * which builds the list dialog on its first use. Editing runs in a modal dialog, so the steps for
 * it are handed over before the button is clicked. Two tests connect to a PostgreSQL server named
 * by environment variables.
 */
#include "connections/IConnectionFrame.h"
#include "connections/TConnectionLocal.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/MsgBoxTypes.h"
#include "core/support/RecordingNotifier.h"
#include "designer/DesignerTexts.h"
#include "designer/RegisterDesignerClasses.h"
#include "designer/TDatabaseEditForm.h"
#include "designer/TDatabasesForm.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/ModalDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The databases dialog on a script, shown without a loop of its own; the
// database dialog its buttons open is driven by the steps given.
class DatabasesBed
{
public:
    // The notifier is declared before m_scoped and so exists when m_scoped puts it in place. The
    // designer's classes are registered here, ahead of any dialog a test makes.
    DatabasesBed()
        : notifier(std::make_shared<RecordingNotifier>())
        , m_scoped(notifier)
    {
        RegisterDesignerClasses();
    }

    // Fills the script directly, without a dialog, and leaves Changed false. Tests can therefore
    // take a set Changed as the work of the dialog.
    TJuxScriptDatabase *AddSqlite(const QString &name, const QString &comment = QString())
    {
        TJuxScriptDatabase *database = script.Databases()->Add();
        database->SetDatabaseName(name);
        // The type comes before the connection is fetched, because it decides the class of the
        // object that Connection returns and so whether the cast below succeeds.
        database->SetConnectionType(QStringLiteral("TConnectionSQLite"));
        auto *sqlite = qobject_cast<TConnectionSQLite *>(database->Connection());
        sqlite->SetDatabase(SqliteFile());
        // Nothing creates the file beforehand, so opening it depends on this setting.
        sqlite->SetForceCreate(true);
        database->SetComment(comment);
        return database;
    }

    // The databases of one bed share this one path, and the file goes away with the temporary
    // folder.
    QString SqliteFile() const { return folder.path() + QStringLiteral("/orders.db"); }

    TDatabasesForm &Form()
    {
        // Built on first use, so a test can fill the script beforehand; later calls return the
        // same dialog.
        if (!m_form) {
            m_form = std::make_unique<TDatabasesForm>(&script);
            m_form->show();
        }
        return *m_form;
    }

    QStringList Row(int index)
    {
        QTreeWidgetItem *row = Form().eList->topLevelItem(index);
        // A row that doesn't exist gives an empty list, so the comparison in the test fails with a
        // message instead of reading through a null item. The three texts are name, connection
        // type and comment.
        return row ? QStringList{row->text(0), row->text(1), row->text(2)} : QStringList();
    }

    // Clicks the button; the database dialog it opens runs the steps and
    // is then closed with OK. Answers whether the dialog stayed open after
    // that OK (it is cancelled then).
    bool ClickWithEditForm(QPushButton *button, const std::function<void(TDatabaseEditForm &)> &steps)
    {
        bool stayedOpen = false;
        // Must be set up before the click, since click returns only after the modal dialog has
        // closed. For the same reason the lambda may hold references to the local variables here.
        WhenModalShows([&](QWidget *modal) {
            auto *form = qobject_cast<TDatabaseEditForm *>(modal);
            // A modal window of another kind is left alone, and neither the steps nor OK are run
            // on it.
            if (!form)
                return;
            // A check that fails inside the steps returns from the steps only. OK is still clicked
            // afterwards, so the dialog doesn't hang.
            steps(*form);
            form->btnOK->click();
            // An accepted dialog is hidden by now; one that refused OK is still visible. It has to
            // be rejected, or the click that opened it would never return.
            stayedOpen = form->isVisible();
            if (stayedOpen)
                form->reject();
        });
        button->click();
        return stayedOpen;
    }

    QStringList MessageTexts() const { return notifier->Texts(); }

    DataFolderGuard data;
    QTemporaryDir folder;
    std::shared_ptr<RecordingNotifier> notifier;
    TJuxtornScript script;

private:
    ScopedNotifier m_scoped;
    // Declared last and so destroyed first: the dialog goes while the script it was given and the
    // notifier still exist.
    std::unique_ptr<TDatabasesForm> m_form;
};

// The kind is chosen first, because the frame that takes the settings belongs to that kind. A
// failed check in here leaves this helper only, not the test that called it.
void ChooseSqlite(TDatabaseEditForm &form, const QString &file)
{
    form.SelectConnectionClass(QStringLiteral("TConnectionSQLite"));
    QVERIFY(form.Frame());
    form.Frame()->SetControlValue(QStringLiteral("Database"), file);
    form.Frame()->SetControlValue(QStringLiteral("ForceCreate"), true);
}

bool PostgresAvailable()
{
    // A variable set to an empty text counts as missing too.
    return !qEnvironmentVariableIsEmpty("BRIMVALE_TEST_PG_HOST");
}

void ChoosePostgres(TDatabaseEditForm &form, const QString &user, const QString &password)
{
    form.SelectConnectionClass(QStringLiteral("TConnectionPostgre"));
    // Fetched after the kind is selected, as a frame taken earlier would not be the one for this
    // kind.
    IConnectionFrame *frame = form.Frame();
    QVERIFY(frame);
    frame->SetControlValue(QStringLiteral("Server"), qEnvironmentVariable("BRIMVALE_TEST_PG_HOST"));
    frame->SetControlValue(QStringLiteral("Port"), qEnvironmentVariable("BRIMVALE_TEST_PG_PORT"));
    frame->SetControlValue(QStringLiteral("Database"), qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"));
    frame->SetControlValue(QStringLiteral("UserName"), user);
    frame->SetControlValue(QStringLiteral("Password"), password);
    // Kept with the settings, so the open needs no login dialog.
    frame->SetControlValue(QStringLiteral("SavePassword"), true);
}

} // namespace

class TestDatabaseDialogs : public QObject
{
    Q_OBJECT

private slots:
    void theListShowsEveryDatabaseAndSelectsTheFirst()
    {
        DatabasesBed bed;
        bed.AddSqlite("Orders", "main");
        bed.AddSqlite("Stock");
        TDatabasesForm &form = bed.Form();
        QCOMPARE(form.windowTitle(), QStringLiteral("Databases"));
        QCOMPARE(form.eList->topLevelItemCount(), 2);
        QCOMPARE(bed.Row(0), QStringList({"Orders", "TConnectionSQLite", "main"}));
        QCOMPARE(form.eList->currentItem(), form.eList->topLevelItem(0));
        QVERIFY(form.btnCopy->isEnabled());
        // This drops the selection but leaves the current item in place, so the copy button must
        // go by what is selected.
        form.eList->clearSelection();
        QVERIFY(!form.btnCopy->isEnabled());
    }

    void theKindBoxShowsDisplayNamesAndKeepsClassNames()
    {
        DatabasesBed bed;
        TDatabaseEditForm form(&bed.script);
        // A new dialog has no kind preselected, and hence no connection object until one is
        // chosen.
        QCOMPARE(form.eConnectionType->currentIndex(), -1);
        QVERIFY(!form.Connection());
        form.SelectConnectionClass(QStringLiteral("TConnectionPostgre"));
        // The box shows a display name while the class name is kept as the item's data. Code that
        // stores or compares the kind uses the class name.
        QCOMPARE(form.eConnectionType->currentText(), QStringLiteral("PostgreSQL"));
        QCOMPARE(form.ConnectionClassName(), QStringLiteral("TConnectionPostgre"));
        QVERIFY(qobject_cast<TConnectionPostgre *>(form.Connection()));
        // Sorted by class name.
        QStringList classes;
        for (int i = 0; i < form.eConnectionType->count(); ++i)
            classes.append(form.eConnectionType->itemData(i).toString());
        // Compares the order in the box with a sorted copy of itself, so a newly registered
        // connection class needs no change here.
        QStringList sorted = classes;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(classes, sorted);
        // The frame's text boxes offer the editor popup.
        auto *host = form.findChild<QLineEdit *>(QStringLiteral("eHost"));
        QVERIFY(host);
        // With this policy a right click raises a signal in place of the standard menu, which is
        // what lets a popup of the program's own appear.
        QCOMPARE(host->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void addAppendsTheDatabaseWithTheDialogsSettings()
    {
        DatabasesBed bed;
        TDatabasesForm &form = bed.Form();
        // The checks and settings in this lambda run while the click is still in progress; the
        // lines after it see the result of OK.
        const bool stayedOpen = bed.ClickWithEditForm(form.btnAdd, [&](TDatabaseEditForm &edit) {
            QCOMPARE(edit.windowTitle(), QStringLiteral("Add database"));
            edit.eName->setText("Orders");
            ChooseSqlite(edit, bed.SqliteFile());
            edit.eComment->setText("the shop");
        });
        QVERIFY(!stayedOpen);
        QCOMPARE(bed.script.Databases()->count(), 1);
        TJuxScriptDatabase *database = bed.script.Databases()->GetItem(0);
        QCOMPARE(database->ConnectionType(), QStringLiteral("TConnectionSQLite"));
        QCOMPARE(qobject_cast<TConnectionSQLite *>(database->Connection())->Database(), bed.SqliteFile());
        QCOMPARE(bed.Row(0), QStringList({"Orders", "TConnectionSQLite", "the shop"}));
        // The new database is selected at once, so the next button press applies to it.
        QCOMPARE(form.eList->currentItem(), form.eList->topLevelItem(0));
        QVERIFY(bed.script.Changed);
        // The file did not exist before, so it shows that OK opened the connection and did not
        // just store the settings.
        QVERIFY(QFile::exists(bed.SqliteFile()));
    }

    void okIsRefusedWhileAFieldIsMissing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withKind");
        QTest::addColumn<QString>("message");
        // Each row spoils one thing and leaves the rest valid, so the message is tied to that one
        // field.
        QTest::newRow("no name") << "" << true << "Enter database name.";
        // The script already holds Orders, and names are compared without regard to case.
        QTest::newRow("a name in use, other case") << "ORDERS" << true << "Database with this name already exists.";
        QTest::newRow("no kind") << "Stock" << false << "Select connection type.";
    }

    void okIsRefusedWhileAFieldIsMissing()
    {
        QFETCH(QString, name);
        QFETCH(bool, withKind);
        QFETCH(QString, message);
        DatabasesBed bed;
        bed.AddSqlite("Orders");
        const bool stayedOpen = bed.ClickWithEditForm(bed.Form().btnAdd, [&](TDatabaseEditForm &edit) {
            edit.eName->setText(name);
            if (withKind)
                ChooseSqlite(edit, bed.SqliteFile());
        });
        QVERIFY(stayedOpen);
        // The whole list is compared, so a second message after the first would fail the test too.
        QCOMPARE(bed.MessageTexts(), QStringList{message});
        QCOMPARE(bed.notifier->Messages().first().Image, TMsgBoxImages::mbiError);
        // The one database is the Orders added at the start. A refused OK leaves nothing behind
        // and does not mark the script as changed.
        QCOMPARE(bed.script.Databases()->count(), 1);
        QVERIFY(!bed.script.Changed);
    }

    void testWithoutAKindAsksForOne()
    {
        DatabasesBed bed;
        TDatabaseEditForm form(&bed.script);
        // Works on a dialog that is never shown, as click does not need a visible button.
        form.btnTest->click();
        QCOMPARE(bed.MessageTexts(), QStringList{"Select connection type."});
    }

    void editToAnotherKindReplacesTheConnection()
    {
        DatabasesBed bed;
        bed.AddSqlite("Orders", "old");
        TDatabasesForm &form = bed.Form();
        const bool stayedOpen = bed.ClickWithEditForm(form.btnEdit, [&](TDatabaseEditForm &edit) {
            QCOMPARE(edit.windowTitle(), QStringLiteral("Edit database"));
            QCOMPARE(edit.eName->text(), QStringLiteral("Orders"));
            // The name is locked while editing; the other settings can be changed.
            QVERIFY(!edit.eName->isEnabled());
            QCOMPARE(edit.ConnectionClassName(), QStringLiteral("TConnectionSQLite"));
            // The frame shows a copy of the database's settings.
            QCOMPARE(edit.Frame()->ControlValue(QStringLiteral("Database")).toString(), bed.SqliteFile());
            QCOMPARE(edit.eComment->text(), QStringLiteral("old"));
            // Switching the kind in the dialog replaces its frame and connection. The script's own
            // database keeps its SQLite connection until OK.
            edit.SelectConnectionClass(QStringLiteral("TConnectionLocal"));
            edit.eComment->setText("in memory");
        });
        QVERIFY(!stayedOpen);
        TJuxScriptDatabase *database = bed.script.Databases()->GetItem(0);
        QVERIFY(qobject_cast<TConnectionLocal *>(database->Connection()));
        // OK leaves the new connection in the script closed.
        QVERIFY(!qobject_cast<TConnectionLocal *>(database->Connection())->Active());
        QCOMPARE(bed.Row(0), QStringList({"Orders", "TConnectionLocal", "in memory"}));
        QVERIFY(bed.script.Changed);
    }

    void cancellingAnEditChangesNothing()
    {
        DatabasesBed bed;
        bed.AddSqlite("Orders");
        // The hook is used directly here, because ClickWithEditForm would press OK. The kind is
        // changed before cancelling, so there is an edit to be thrown away.
        WhenModalShows([](QWidget *modal) {
            auto *edit = qobject_cast<TDatabaseEditForm *>(modal);
            edit->SelectConnectionClass(QStringLiteral("TConnectionLocal"));
            edit->btnCancel->click();
        });
        bed.Form().btnEdit->click();
        QCOMPARE(bed.script.Databases()->GetItem(0)->ConnectionType(), QStringLiteral("TConnectionSQLite"));
        QVERIFY(!bed.script.Changed);
    }

    void copyingTwiceNumbersTheCopies()
    {
        DatabasesBed bed;
        bed.AddSqlite("Orders", "keep me");
        TDatabasesForm &form = bed.Form();
        form.btnCopy->click();
        // The copy is selected: select the original again.
        form.eList->setCurrentItem(form.eList->topLevelItem(0));
        // Both copies are made from Orders. The first takes the name Orders1, so the second moves
        // on to Orders2.
        form.btnCopy->click();
        // The copy keeps the kind and the connection's settings but not the comment: "keep me"
        // stays with the original.
        QCOMPARE(bed.Row(1), QStringList({"Orders1", "TConnectionSQLite", ""}));
        QCOMPARE(bed.Row(2), QStringList({"Orders2", "TConnectionSQLite", ""}));
        auto *copy = qobject_cast<TConnectionSQLite *>(bed.script.Databases()->GetItem(2)->Connection());
        QCOMPARE(copy->Database(), bed.SqliteFile());
        QCOMPARE(bed.script.Databases()->GetItem(2)->Comment(), QString());
        QVERIFY(bed.script.Changed);
    }

    void aCopyOfLocalTablesKeepsTheTableDefinitions()
    {
        DatabasesBed bed;
        TJuxScriptDatabase *database = bed.script.Databases()->Add();
        database->SetDatabaseName("Memory");
        database->SetConnectionType("TConnectionLocal");
        auto *local = qobject_cast<TConnectionLocal *>(database->Connection());
        // A local connection keeps its table definitions in the connection object itself, so a
        // copy that took only the type would come out without tables.
        local->Tables()->Add()->TableName = "Lines";
        bed.Form().btnCopy->click();
        auto *copy = qobject_cast<TConnectionLocal *>(bed.script.Databases()->GetItem(1)->Connection());
        QCOMPARE(copy->Tables()->count(), 1);
        QCOMPARE(copy->Tables()->GetItem(0)->TableName, QStringLiteral("Lines"));
    }

    void deletingThreeRowsAsksOnce()
    {
        DatabasesBed bed;
        for (const char *name : {"A", "B", "C", "D"})
            bed.AddSqlite(name);
        TDatabasesForm &form = bed.Form();
        // The dialog opens with its first row selected. Clearing that makes the selection exactly
        // the rows chosen below.
        form.eList->clearSelection();
        // The gap is deliberate: of A, B, C and D only C at row 2 remains. Removing A moves the
        // later rows up by one, so deleting by the old row numbers would hit the wrong ones.
        for (int row : {0, 1, 3})
            form.eList->topLevelItem(row)->setSelected(true);
        bed.notifier->QueueAnswer(mrYes);
        form.btnDelete->click();
        // One question covers the whole selection, and its text is general because more than one
        // row is selected.
        QCOMPARE(bed.MessageTexts(), QStringList{"Delete selected items?"});
        QCOMPARE(bed.script.Databases()->count(), 1);
        QCOMPARE(bed.script.Databases()->GetItem(0)->DatabaseName(), QStringLiteral("C"));
        QCOMPARE(bed.Row(0).first(), QStringLiteral("C"));
        QCOMPARE(form.eList->topLevelItemCount(), 1);
    }

    void deletingOneRowNamesItAndNoKeepsIt()
    {
        DatabasesBed bed;
        bed.AddSqlite("Orders");
        bed.notifier->QueueAnswer(mrNo);
        bed.Form().btnDelete->click();
        // With a single row the question gives its name. Answering no leaves both the list and the
        // Changed flag as they were.
        QCOMPARE(bed.MessageTexts(), QStringList{"Delete Orders?"});
        QCOMPARE(bed.script.Databases()->count(), 1);
        QVERIFY(!bed.script.Changed);
        bed.notifier->QueueAnswer(mrYes);
        // The Delete key in the list takes the same way as the button, question included, so a
        // second answer is queued for it.
        QTest::keyClick(bed.Form().eList, Qt::Key_Delete);
        QCOMPARE(bed.script.Databases()->count(), 0);
        QVERIFY(bed.script.Changed);
    }

    void aConnectionThatFailsKeepsTheDialogOpen()
    {
        if (!PostgresAvailable()) {
            // On a build server a missing database fails the test, so that it can't go unnoticed
            // as skipped; elsewhere the test is skipped.
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("the PostgreSQL server of scripts/servers is missing");
            QSKIP("no PostgreSQL server (scripts/servers)");
        }
        DatabasesBed bed;
        // A distinctive text, so that finding it in the message could only mean that the password
        // was put there.
        const QString wrong = QStringLiteral("Wrong-secret-42");
        const bool stayedOpen = bed.ClickWithEditForm(bed.Form().btnAdd, [&](TDatabaseEditForm &edit) {
            edit.eName->setText("Shop");
            ChoosePostgres(edit, qEnvironmentVariable("BRIMVALE_TEST_PG_PW_USER"), wrong);
            auto *password = edit.findChild<QLineEdit *>(QStringLiteral("ePassword"));
            // The password box hides what is typed.
            QCOMPARE(password->echoMode(), QLineEdit::Password);
        });
        // OK tries the connection before accepting. When the server refuses, the dialog stays open
        // for a correction and no database is added.
        QVERIFY(stayedOpen);
        QCOMPARE(bed.script.Databases()->count(), 0);
        QCOMPARE(bed.notifier->Messages().size(), 1);
        QCOMPARE(bed.notifier->Messages().first().Image, TMsgBoxImages::mbiError);
        // The server's refusal, without the password.
        QVERIFY2(bed.notifier->Messages().first().Text.contains("authentication failed"),
                 qPrintable(bed.notifier->Messages().first().Text));
        // The message is shown to the user, so the password that was typed must not be part of it.
        QVERIFY(!bed.notifier->Messages().first().Text.contains(wrong));
    }

    void testReportsASuccessOnARealServer()
    {
        if (!PostgresAvailable()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("the PostgreSQL server of scripts/servers is missing");
            QSKIP("no PostgreSQL server (scripts/servers)");
        }
        DatabasesBed bed;
        TDatabaseEditForm form(&bed.script);
        const QString password = qEnvironmentVariable("BRIMVALE_TEST_PG_PW_PASSWORD");
        ChoosePostgres(form, qEnvironmentVariable("BRIMVALE_TEST_PG_PW_USER"), password);
        // No name has been entered: testing needs only the kind and its settings, unlike OK.
        form.btnTest->click();
        QCOMPARE(bed.MessageTexts(), QStringList{"Test connection succeeded."});
        // After a successful test the dialog's connection is left open.
        QVERIFY(form.Connection()->Active());
    }
};

// Supplies main with a QApplication. The moc file is included after it because the test class is
// declared in this source file.
QTEST_MAIN(TestDatabaseDialogs)
#include "test_DatabaseDialogs.moc"
