// The cloud database storage editors against a loopback peer with canned
// answers that records every request: which user steps talk to the
// service, and what the lists and the returned values become.

#include "actions/TCdsContainsAction.h"
#include "actions/TCdsDistinctAction.h"
#include "actions/TCdsMaxAction.h"
#include "actions/TCdsTableAction.h"
#include "core/support/RecordingNotifier.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TCopyPropertiesForm.h"
#include "designer/editors/TEditorFormCds.h"
#include "platform/net/HttpClient.h"
#include "tests/designer/editors/EditorTestSupport.h"
#include "tests/support/HttpTestPeer.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Neither answer names unique_id, so wherever a test expects it, it was added on this side and not
// by the service.
const QByteArray fields = "<database><field id='Name'/><field id='Qty'/></database>";
const QByteArray otherFields = "<database><field id='Name'/><field id='Price'/></database>";

} // namespace

// One peer serves the whole run, while the notifier and the script are new for each test. Answer()
// tells the peer what to reply on a path, and Requests() reads and empties its log, so a count
// covers only what was sent since the previous call.
class TestCdsEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterEditorsOnce();
        peer = std::make_unique<HttpTestPeer>(HttpTestPeer::Http);
        QVERIFY(peer->Started());
    }

    void cleanupTestCase() { peer.reset(); }

    // Qt Test runs this before each test. It sets both answers again, because a test may have
    // replaced them, as the one that asks for status 500 does.
    void init()
    {
        notifier = std::make_shared<RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
        script = std::make_unique<TJuxtornScript>();
        Answer("/database-fields", fields);
        Answer("/database-tables", "<database><table table-name='Stock'/><table table-name='Orders'/></database>");
        // The result is dropped on purpose: this empties the log so that the counts in the test
        // start from nothing.
        Requests();
    }

    void cleanup()
    {
        // The script goes while the notifier is still in place. Frames opened by a test are locals
        // and are gone by now, so no editor outlives its action.
        script.reset();
        scoped.reset();
    }

    void showingTheSearchPageFetchesOnlyWhenNeeded()
    {
        auto *contains = Cds<TCdsContainsAction>("Contains1");
        contains->SearchFields = {"Name=Nut", "Qty="};
        auto frame = OpenEditor(contains);
        auto *editor = qobject_cast<TEditorFormCdsContains *>(frame.get());
        QVERIFY(editor);
        // Leaving the list page and coming back is what makes the editor decide whether to fetch.
        frame->PageControl1->setCurrentWidget(editor->tbGeneral);
        frame->PageControl1->setCurrentWidget(editor->ListPage);
        QCOMPARE(Requests(), QStringList()); // filled list, same id: nothing sent

        // Another table: its names come, typed values stay by name.
        Answer("/database-fields", otherFields);
        editor->eDatabaseId->setEditText("Orders");
        frame->PageControl1->setCurrentWidget(editor->tbGeneral);
        frame->PageControl1->setCurrentWidget(editor->ListPage);
        // The old rows are merged into the new names: Name keeps Nut, Qty is gone because the new
        // answer lacks it, and Price arrives empty.
        QCOMPARE(editor->eList->Strings(), QStringList({"unique_id=", "Name=Nut", "Price="}));
        // The action's Variables already follow the fetched names, although the test has not
        // called Save.
        QCOMPARE(contains->Variables, QStringList({"unique_id", "Name", "Price"}));
        QCOMPARE(Requests().size(), 2);

        // F5 fetches even when nothing changed.
        editor->eList->setFocus();
        // The check above emptied the log, so the single request counted next comes from this key.
        QTest::keyClick(editor->eList, Qt::Key_F5);
        QCOMPARE(Requests().size(), 1);

        // A failed fetch gives the rows back and tells the user.
        Answer("/database-fields", "", 500);
        // Bolt is typed but not saved, so finding it after the failure shows that the rows come
        // from the grid and not from the action.
        editor->eList->SetValue("Name", "Bolt");
        QTest::keyClick(editor->eList, Qt::Key_F5);
        QCOMPARE(editor->eList->Strings(), QStringList({"unique_id=", "Name=Bolt", "Price="}));
        QCOMPARE(notifier->Messages().last().Text, QString("Error 500"));
    }

    void maximumNeverOffersTheUniqueIdDistinctDoes()
    {
        auto *max = Cds<TCdsMaxAction>("Max1");
        auto frame = OpenEditor(max);
        auto *editor = qobject_cast<TEditorFormCdsMax *>(frame.get());
        // The button's handler is called directly, and the field list is read straight after it,
        // so the fetch has to be finished when the handler returns.
        editor->SpeedButton1Click();
        QCOMPARE(Items(editor->eField), QStringList({"Name", "Qty"}));

        auto *distinct = Cds<TCdsDistinctAction>("Distinct1");
        auto other = OpenEditor(distinct);
        auto *distinctEditor = qobject_cast<TEditorFormCdsDistinct *>(other.get());
        distinctEditor->SpeedButton1Click();
        QCOMPARE(Items(distinctEditor->eField), QStringList({"unique_id", "Name", "Qty"}));
        QCOMPARE(distinct->Variables, QStringList({"unique_id", "Name", "Qty"}));
    }

    void savingFetchesOnlyAfterTheIdChanged()
    {
        auto *table = Cds<TCdsTableAction>("Table1");
        auto frame = OpenEditor(table);
        // The first save has the id the action was loaded with and must send nothing. After the
        // change to Orders, the second save sends one request and also refreshes Variables.
        frame->Save();
        QCOMPARE(Requests(), QStringList());
        auto *editor = qobject_cast<TEditorFormCdsTable *>(frame.get());
        editor->eDatabaseId->setEditText("Orders");
        frame->Save();
        QCOMPARE(Requests().size(), 1);
        QCOMPARE(table->DatabaseId, QString("Orders"));
        QCOMPARE(table->Variables, QStringList({"unique_id", "Name", "Qty"}));
    }

    void theDatabaseIdListsTheServicesTables()
    {
        auto *table = Cds<TCdsTableAction>("Table1");
        auto frame = OpenEditor(table);
        auto *editor = qobject_cast<TEditorFormCdsTable *>(frame.get());
        editor->eDatabaseIdDropDown();
        QCOMPARE(Items(editor->eDatabaseId), QStringList({"Stock", "Orders"}));
        QCOMPARE(editor->eDatabaseId->currentText(), QString("Stock")); // the typed id stays
    }

    void aNewActionCopiesAnotherCdsActionsSettings()
    {
        Cds<TCdsTableAction>("Table1");
        // Added without the Cds() helper, which would fill in the very settings that are to be
        // copied from Table1.
        auto *added = qobject_cast<TCdsContainsAction *>(AddAction(*script, "TCdsContainsAction", "Contains2"));
        QString prompt;
        // Queued before OpenEditor because the copy dialog is modal and runs its own event loop
        // inside that call; the timer fires there, picks the first action and accepts. If no such
        // dialog is up, prompt stays empty and the comparison below fails.
        QTimer::singleShot(0, qApp, [&] {
            if (auto *form = qobject_cast<TCopyPropertiesForm *>(QApplication::activeModalWidget())) {
                prompt = form->Label1->text();
                form->ListBox1->setCurrentRow(0);
                form->OkClick();
            }
        });
        auto frame = OpenEditor(added, true);
        QCOMPARE(prompt, EditorTexts::CopyCdsPrompt);
        QCOMPARE(added->Server, peer->Url("/canned"));
        QCOMPARE(added->DatabaseId, QString("Stock"));
        QCOMPARE(added->UserName, QString("anna"));
        QCOMPARE(added->Password, QString("pw"));
    }

private:
    // Takes the class name from T's meta-object, so the type argument alone decides what is
    // created, and points the action at the peer with id Stock. A class that is not registered
    // under T's name would give a null action here.
    template <class T>
    T *Cds(const QString &name)
    {
        auto *action = qobject_cast<T *>(AddAction(*script, QString::fromLatin1(T::staticMetaObject.className()), name));
        action->Server = peer->Url("/canned");
        action->DatabaseId = "Stock";
        action->UserName = "anna";
        action->Password = "pw";
        return action;
    }

    static QStringList Items(const QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        return items;
    }

    // Sets the peer's reply for a path by posting it to a control address. The status goes into
    // the query, while the 200 checked below belongs to the posting itself. The path is inserted
    // as it stands, so it must be free of characters such as & and %. A failed QCOMPARE marks the
    // test as failed but returns only from this helper.
    void Answer(const QString &path, const QByteArray &body, int status = 200)
    {
        HttpRequest request;
        request.Method = "POST";
        request.Url = peer->Url(QStringLiteral("/canned/answer?path=%1&status=%2").arg(path).arg(status));
        request.Body = body;
        QCOMPARE(HttpClient::Perform(request).Status, 200);
    }

    // The request targets since the last call.
    QStringList Requests()
    {
        HttpRequest request;
        request.Url = peer->Url("/canned/requests");
        // The log has one target on each line. Skipping empty parts makes an empty log an empty
        // list, not a list with one empty string.
        return QString::fromUtf8(HttpClient::Perform(request).Body).split(u'\n', Qt::SkipEmptyParts);
    }

    std::unique_ptr<HttpTestPeer> peer;
    // Held here as well as by the scoped object, so that a test can read the recorded messages.
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
    std::unique_ptr<TJuxtornScript> script;
};

QTEST_MAIN(TestCdsEditors)
#include "test_CdsEditors.moc"
