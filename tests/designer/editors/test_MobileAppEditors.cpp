/*
 * Drives the table, search and add-to-response editors of mobile app actions through an
 * ActionEditorPanel, from loading an action's properties to saving them back. A test first
 * prepares the script, its request fields or database, and the action's properties, and only then
 * opens the editor, because the controls are filled on opening. It then works the controls, calls
 * Save and compares the action's properties. Messages and questions go to a recording notifier,
 * which also hands out answers queued beforehand.
 */
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"
#include "designer/ActionEditorPanel.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/DataSetGrid.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TEditorFormAddResponse.h"
#include "designer/editors/TEditorFormSearchForMobileApp.h"
#include "designer/editors/TEditorFormTableToMobileApp.h"
#include "designer/editors/TableNameCombo.h"

#include "tests/designer/editors/DatabaseEditorFixture.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

// Holds the panel together with the frame found inside it. The panel has to outlive each use of
// the frame, since the frame is a child of the panel and is not owned here.
template <class Frame>
struct ShownEditor
{
    explicit ShownEditor(TJuxScriptAction *action)
    {
        // Frame must be the editor type the panel creates for this action's class. For another
        // type findChild returns null, and the tests use the pointer without checking it.
        panel.ShowEditor(action, false);
        frame = panel.findChild<Frame *>();
    }
    QString Errors() const
    {
        // isHidden asks about the label itself, whereas isVisible would also be false whenever a
        // parent is not on screen, and these tests never call show on the panel.
        const auto *line = panel.findChild<QLabel *>(QStringLiteral("lblErrors"));
        return line->isHidden() ? QString() : line->text();
    }

    ActionEditorPanel panel;
    Frame *frame = nullptr;
};

// Entries have the form name=value, but only the names reach the mapping rows: "Name=x" and
// "Town=y" give the keys Name and Town. Call this before opening the editor.
void SetRequestFields(TJuxtornScript &script, const QStringList &fields)
{
    script.DesignTimeRequest()->Fields = fields;
    script.MobileApp().FreeRequest();
}

// Keeps the recorded order but drops everything except the text, so a test can look for one
// message without depending on how many others came with it.
QStringList MessageTexts(const RecordingNotifier &notifier)
{
    QStringList texts;
    for (const RecordingNotifier::Message &message : notifier.Messages())
        texts.append(message.Text);
    return texts;
}

} // namespace

class TestMobileAppEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    // Runs before each data row, not just each test function, so messages and unused answers do
    // not carry over to the next case.
    void init()
    {
        notifier = std::make_shared<RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
    }
    // Ends the scope before the next init. Otherwise init would build the new ScopedNotifier
    // before its assignment destroyed the old one, and the two would overlap.
    void cleanup() { scoped.reset(); }

    void tableShowsDataAndOffersItsFields_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : DatabaseKinds())
            QTest::newRow(kind.toLatin1().constData()) << kind;
    }
    void tableShowsDataAndOffersItsFields()
    {
        QFETCH(QString, kind);
        // A database kind whose variable is not set fails under CI but is only skipped elsewhere,
        // so a gap in the CI setup shows up as a failure.
        if (const QString missing = MissingDatabaseVariable(kind); !missing.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable(missing + " is not set"));
            QSKIP("server not running");
        }
        // Locals are destroyed in reverse order: first the editor, then the database fixture, then
        // the script both were built on. Keep the declarations in this order.
        TJuxtornScript script;
        DatabaseFixture db(script, kind);
        SetRequestFields(script, {QStringLiteral("Name=x"), QStringLiteral("Town=y")});
        auto *action = AddAction(script, QStringLiteral("TTableToMobileAppAction"), QStringLiteral("Table1"));
        action->setProperty("Database", QStringLiteral("Shop"));
        action->setProperty("TableName", db.People);
        action->setProperty("Fields", QStringList{QStringLiteral("Town=city")});
        ShownEditor<TEditorFormTableToMobileApp> editor(action);
        QVERIFY(editor.frame->eTableName->findText(db.Orders) >= 0);
        QCOMPARE(editor.frame->DBGridEh1->model()->rowCount(), 3);
        QCOMPARE(editor.frame->PickList(), (QStringList{"id", "name", "city"}));
        // Each request field gets a row. Town finds its stored mapping, while Name has none and is
        // listed with an empty value.
        QCOMPARE(editor.frame->eParameters->Strings(), (QStringList{"Name=", "Town=city"}));

        // Choosing another table opens it.
        editor.frame->eTableName->setCurrentIndex(editor.frame->eTableName->findText(db.Orders));
        // The last column changes from city to amount, which shows that the pick list was refilled
        // from the newly chosen table.
        QCOMPARE(editor.frame->PickList(), (QStringList{"id", "name", "amount"}));
        editor.frame->Save();
        QCOMPARE(action->property("TableName").toString(), db.Orders);
    }

    // The stored name matches no database of the script, so nothing is selected or opened, and
    // Save writes the empty selection over "Deleted". A database that exists but cannot be reached
    // keeps its name instead, as unreachableDatabaseKeepsTableAndMapping shows.
    void deletedDatabaseOpensUnselectedAndSavesEmpty()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *action = AddAction(script, QStringLiteral("TTableToMobileAppAction"), QStringLiteral("Table1"));
        action->setProperty("Database", QStringLiteral("Deleted"));
        ShownEditor<TEditorFormTableToMobileApp> editor(action);
        QCOMPARE(editor.frame->eDatabase->currentIndex(), -1);
        QCOMPARE(editor.frame->eTableName->count(), 0);
        QVERIFY(!editor.frame->DBGridEh1->DataSet());
        editor.frame->Save();
        QCOMPARE(action->property("Database").toString(), QString());
    }

    // The stored mapping is fitted to the request's fields. B takes the value of "b" because names
    // match regardless of case, A and C start empty, and D is dropped because the request has no
    // such field. Save stores the fitted list, not the original one.
    void mappingFollowsTheRequestFields()
    {
        TJuxtornScript script;
        SetRequestFields(script, {QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=3")});
        auto *action = AddAction(script, QStringLiteral("TTableToMobileAppAction"), QStringLiteral("Table1"));
        action->setProperty("Fields", QStringList{QStringLiteral("b=name"), QStringLiteral("D=city")});
        ShownEditor<TEditorFormTableToMobileApp> editor(action);
        QCOMPARE(editor.frame->eParameters->Strings(), (QStringList{"A=", "B=name", "C="}));
        editor.frame->Save();
        QCOMPARE(action->property("Fields").toStringList(), (QStringList{"A=", "B=name", "C="}));
    }

    // A server that cannot be reached reports, and neither the table name
    // nor the mapping is lost by opening and leaving the editor.
    void unreachableDatabaseKeepsTableAndMapping()
    {
        TJuxtornScript script;
        SetRequestFields(script, {QStringLiteral("A=1"), QStringLiteral("B=2")});
        TJuxScriptDatabase *database = DatabaseFixture::AddDatabase(script, QStringLiteral("Remote"),
                                                                    QStringLiteral("PostgreSQL"), QString());
        auto *pg = qobject_cast<TConnectionPostgre *>(database->Connection());
        // Nothing is expected to listen on port 1 of the local machine, so connecting fails
        // without any outside network.
        pg->SetServer(QStringLiteral("127.0.0.1"));
        pg->SetPort(1);
        pg->SetDatabase(QStringLiteral("none"));
        pg->SetSavePassword(true);
        auto *action = AddAction(script, QStringLiteral("TSearchForMobileAppAction"), QStringLiteral("Search1"));
        action->setProperty("Database", QStringLiteral("Remote"));
        action->setProperty("TableName", QStringLiteral("customers"));
        action->setProperty("Fields", QStringList{QStringLiteral("A=name"), QStringLiteral("B=city")});
        action->setProperty("SearchFields", QStringList{QStringLiteral("name='x'")});
        ShownEditor<TEditorFormSearchForMobileApp> editor(action);
        QVERIFY2(!editor.Errors().isEmpty(), "the failure is reported");
        // No table list could be fetched, so this text can only come from the action's own
        // TableName.
        QCOMPARE(editor.frame->eTableName->currentText(), QStringLiteral("customers"));
        QCOMPARE(editor.frame->eParameters->Strings(), (QStringList{"A=name", "B=city"}));
        editor.frame->Save();
        QCOMPARE(action->property("Database").toString(), QStringLiteral("Remote"));
        QCOMPARE(action->property("TableName").toString(), QStringLiteral("customers"));
        QCOMPARE(action->property("Fields").toStringList(), (QStringList{"A=name", "B=city"}));
        QCOMPARE(action->property("SearchFields").toStringList(), QStringList{"name='x'"});
        // Without the table's columns Save cannot tell which search values need quotes. It reports
        // that and still stores the search fields unchanged, rather than aborting.
        QVERIFY(MessageTexts(*notifier).contains(EditorTexts::Db::CannotCheckSearchFields));
    }

    // The question is due only when a text column has a value that is not empty and not quoted. So
    // "name=abc" asks, while "id=abc" does not, because id is a number column.
    void searchValuesOfTextFieldsAreQuoted_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("asks");
        QTest::newRow("text without quotes") << "name=abc" << true;
        QTest::newRow("text in quotes") << "name='abc'" << false;
        QTest::newRow("number field") << "id=abc" << false;
        QTest::newRow("empty value") << "name=" << false;
    }
    void searchValuesOfTextFieldsAreQuoted()
    {
        QFETCH(QString, row);
        QFETCH(bool, asks);
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *action = AddAction(script, QStringLiteral("TSearchForMobileAppAction"), QStringLiteral("Search1"));
        action->setProperty("Database", QStringLiteral("Shop"));
        action->setProperty("TableName", db.People);
        ShownEditor<TEditorFormSearchForMobileApp> editor(action);
        QCOMPARE(editor.frame->eSearchFields->Strings(), QStringList{});
        // The table is already the current one, and QComboBox emits no change signal when the same
        // index is set again. Going through -1 makes the second call a real change, which fills
        // the search rows.
        editor.frame->eTableName->setCurrentIndex(-1);
        editor.frame->eTableName->setCurrentIndex(editor.frame->eTableName->findText(db.People));
        QCOMPARE(editor.frame->eSearchFields->Strings(), (QStringList{"id=", "name=", "city="}));
        // Splits at the first equals sign only, so a value may contain more of them. For "name="
        // the value is empty.
        const QString field = row.section(u'=', 0, 0);
        editor.frame->eSearchFields->SetValue(field, row.section(u'=', 1));

        // The answer is queued for each row but is used only if the question comes up. Answering
        // No makes Save throw EAbort, and no other exception is taken for a refusal.
        notifier->QueueAnswer(mrNo);
        bool saved = true;
        try {
            editor.frame->Save();
        } catch (const EAbort &) {
            saved = false;
        }
        const QString question = EditorTexts::Db::LooksLikeField + field + EditorTexts::Db::NotEnclosedInQuotes;
        QCOMPARE(MessageTexts(*notifier).contains(question), asks);
        QCOMPARE(saved, !asks);
        // A refused Save must leave the row out of the property, whereas an accepted one stores it
        // even with an empty value, as "name=" does.
        QCOMPARE(action->property("SearchFields").toStringList().contains(row), !asks);
    }

    // With custom fields off, the keys belong to the request: "Gone=1" is dropped on loading, the
    // key cells are locked and AddRow returns -1. Ticking the box unlocks the keys, and AddRow
    // then returns the index of the new row.
    void customFieldsToggleKeyEditing()
    {
        TJuxtornScript script;
        SetRequestFields(script, {QStringLiteral("A=1")});
        auto *action = AddAction(script, QStringLiteral("TAddToResponseAction"), QStringLiteral("Add1"));
        action->setProperty("VarsToFields", QStringList{QStringLiteral("A=%x%"), QStringLiteral("Gone=1")});
        ShownEditor<TEditorFormAddResponse> editor(action);
        TEditorFormAddResponse *frame = editor.frame;
        QCOMPARE(frame->eParameters->Strings(), QStringList{"A=%x%"});
        QVERIFY(!(frame->eParameters->item(0, 0)->flags() & Qt::ItemIsEditable));
        QCOMPARE(frame->AddRow(), -1);

        frame->cbCustomFields->click();
        QVERIFY(frame->eParameters->item(0, 0)->flags() & Qt::ItemIsEditable);
        const int row = frame->AddRow();
        QCOMPARE(row, 1);
        frame->eParameters->item(row, 0)->setText(QStringLiteral("Extra"));
        frame->eParameters->item(row, 1)->setText(QStringLiteral("v"));
        // Names stay unique.
        frame->eParameters->item(0, 0)->setText(QStringLiteral("extra"));
        // "extra" differs from "Extra" in row 1 only by case, yet counts as a duplicate, so the
        // cell goes back to its former name.
        QCOMPARE(frame->eParameters->item(0, 0)->text(), QStringLiteral("A"));

        frame->cbCustomFields->click();
        // Switching custom fields off locks the keys again but does not filter them: Extra is no
        // request field and is still kept and saved.
        QCOMPARE(frame->eParameters->Strings(), (QStringList{"A=%x%", "Extra=v"}));
        QCOMPARE(frame->AddRow(), -1);
        QVERIFY(!(frame->eParameters->item(1, 0)->flags() & Qt::ItemIsEditable));
        frame->Save();
        QCOMPARE(action->property("VarsToFields").toStringList(), (QStringList{"A=%x%", "Extra=v"}));
    }

    // With CustomFields already set, loading skips the fitting to the request. Own and Two appear
    // although the request has neither, and no row is added for A.
    void customFieldsLoadAsStored()
    {
        TJuxtornScript script;
        SetRequestFields(script, {QStringLiteral("A=1")});
        auto *action = AddAction(script, QStringLiteral("TAddToResponseAction"), QStringLiteral("Add1"));
        action->setProperty("CustomFields", true);
        action->setProperty("VarsToFields", QStringList{QStringLiteral("Own=1"), QStringLiteral("Two=2")});
        ShownEditor<TEditorFormAddResponse> editor(action);
        QCOMPARE(editor.frame->eParameters->Strings(), (QStringList{"Own=1", "Two=2"}));
        QVERIFY(editor.frame->eParameters->item(0, 0)->flags() & Qt::ItemIsEditable);
    }

private:
    // Shared with the scope, so a test can queue answers and read messages while the notifier is
    // installed.
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
};

// The moc output has to be included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMobileAppEditors)
#include "test_MobileAppEditors.moc"
