// The label printing editors over the real actions. Reading a label's
// variables goes through an engine of the test's own that answers as its
// label says; with the system's backend (no label software on this
// machine) the failure is shown and the rows stay.

#include "actions/TDymoLabelAction.h"
#include "actions/TNiceLabelAction.h"
#include "actions/TVariableAction.h"
#include "core/gui/FileDialogs.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/InstalledPrinters.h"
#include "designer/editors/KeyedValueList.h"
#include "designer/editors/NiceLabelVariableLoader.h"
#include "designer/editors/TEditorFormNiceLabel.h"
#include "platform/labels/LabelEngine.h"
#include "platform/labels/LabelTexts.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct FakeVariable
{
    QString Name;
    // The loader takes a variable when this is exactly 1, so a variable listed without a number
    // would be taken.
    int Property6 = 1;
};

// What the fake engine was asked, shared by its objects.
struct FakeLabelState
{
    QList<FakeVariable> Variables;
    bool OpenSucceeds = true;
    int FailAtPosition = 0; // reading this position raises; 0: never
    // One log for engine and label together, so a test can check the order of calls across both.
    QStringList Calls;
};

// Holds its own copy of the variable, so it doesn't depend on the list it was made from. Property
// numbers other than 6 answer 0.
class FakeVariableObject : public NiceLabelVariable
{
public:
    explicit FakeVariableObject(FakeVariable variable) : m_variable(std::move(variable)) {}
    void SetValue(const QString &) override {}
    QString Name() override { return m_variable.Name; }
    int IntegerProperty(int DispId) override { return DispId == 6 ? m_variable.Property6 : 0; }

private:
    FakeVariable m_variable;
};

// Keeps a reference to the state, which must outlive the label. Counting and reading variables
// have real answers, while printing and preview members do nothing and report failure or zero.
class FakeLabel : public NiceLabelDocument
{
public:
    explicit FakeLabel(FakeLabelState &state) : m_state(state) {}
    std::unique_ptr<NiceLabelVariable> Variable(const QString &) override { return nullptr; }
    int VariableCount() override { return int(m_state.Variables.size()); }
    std::unique_ptr<NiceLabelVariable> VariableAt(int Position) override
    {
        // Logged before the possible failure, so a damaged position also appears among the calls.
        m_state.Calls.append(QStringLiteral("item %1").arg(Position));
        if (Position == m_state.FailAtPosition)
            throw Exception(QStringLiteral("Variable %1 is damaged").arg(Position));
        // Positions start at 1 and the list at 0, so position 1 reads the first entry. A position
        // outside 1 to the count must not be asked for.
        return std::make_unique<FakeVariableObject>(m_state.Variables.at(Position - 1));
    }
    int Width() override { return 0; }
    int Height() override { return 0; }
    bool WritePreview(const QString &, int, int) override { return false; }
    void SetPrinterName(const QString &) override {}
    void SetPort(const QString &) override {}
    QString Port() override { return {}; }
    bool Print(const QString &) override { return false; }

private:
    FakeLabelState &m_state;
};

class FakeNiceEngine : public NiceLabelEngine
{
public:
    explicit FakeNiceEngine(FakeLabelState &state) : m_state(state) {}
    std::unique_ptr<NiceLabelDocument> OpenLabel(const QString &FileName) override
    {
        m_state.Calls.append(QStringLiteral("open %1").arg(FileName));
        // A null label is how the engine reports that a file didn't open. The open call has been
        // logged by then, and quitting is still expected afterwards.
        if (!m_state.OpenSucceeds)
            return nullptr;
        return std::make_unique<FakeLabel>(m_state);
    }
    QString ErrorText() override { return {}; }
    void Quit() override { m_state.Calls.append(QStringLiteral("quit")); }

private:
    FakeLabelState &m_state;
};

// The state lives here and not in the engines it creates. The loader releases those when it
// finishes, and the tests read the log after that.
class FakeLabelEngine : public LabelEngine
{
public:
    FakeLabelState State;
    std::unique_ptr<NiceLabelEngine> CreateNiceEngine(const QString &ProgId) override
    {
        State.Calls.append(QStringLiteral("create %1").arg(ProgId));
        return std::make_unique<FakeNiceEngine>(State);
    }
    std::unique_ptr<DymoLabelSdk> CreateDymoSdk(const QString &) override { return nullptr; }
};

} // namespace

class TestLabelEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterEditorsOnce();
        QVERIFY(folder.isValid());
        labelFile = folder.filePath(QStringLiteral("a.lbl"));
        QFile file(labelFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content is of no interest, as the fake engine doesn't read it. The file only has to
        // exist, because a missing one makes the editor ask for another.
        file.write("label");
    }

    void init()
    {
        notifier = std::make_shared<RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
        engine = std::make_unique<FakeLabelEngine>();
        // Only a pointer is handed over. The test keeps the engine and must uninstall it before
        // destroying it.
        LabelEngine::Install(engine.get());
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        answers = dialogs.get();
        previousDialogs = InstallFileDialogs(std::move(dialogs));
        script = std::make_unique<TJuxtornScript>();
        action = static_cast<TNiceLabelAction *>(AddAction(*script, "TNiceLabelAction", "Label1"));
        // The version becomes part of the engine's name: "6" leads to "NiceLabel6.Engine" in the
        // logged create call.
        action->Version = QStringLiteral("6");
    }

    void cleanup()
    {
        // Reset here for the test that turns design mode on, so the setting is cleared even when
        // that test stops early.
        SetDesignMode(false);
        script.reset();
        InstallFileDialogs(std::move(previousDialogs));
        // Uninstalled before the engine is destroyed, otherwise the installed pointer would refer
        // to a deleted object.
        LabelEngine::Install(nullptr);
        engine.reset();
        scoped.reset();
    }

    // The loader alone: positions from 1, only property 6 = 1, and the
    // engine released after the last step.
    void onlyVariablesAskingForAValueAreTaken()
    {
        // The values 1, 0, 1 and 2 show that the test is for equality with 1: Date with 2 is
        // passed over just like Counter with 0. All four positions are still read.
        engine->State.Variables = {{"Article", 1}, {"Counter", 0}, {"Price", 1}, {"Date", 2}};
        QStringList names;
        LoadNiceLabelVariables(QStringLiteral("6"), labelFile, [] {}, [&](const QString &name) { names.append(name); });
        QCOMPARE(names, QStringList({"Article", "Price"}));
        QCOMPARE(engine->State.Calls, QStringList({"create NiceLabel6.Engine", "open " + labelFile, "item 1",
                                                   "item 2", "item 3", "item 4", "quit"}));
    }

    void aFailingStepStillReleasesTheEngine()
    {
        engine->State.Variables = {{"Article", 1}, {"Price", 1}, {"Size", 1}};
        // Article at position 1 is read before the failure and keeps its row. Price raises, and
        // Size is not reached. The error ends up as one message, not as an exception out of the
        // button handler.
        engine->State.FailAtPosition = 2;
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormNiceLabel *>(frame.get());
        editor->eFileName->setText(labelFile);
        editor->Button2Click();
        QCOMPARE(engine->State.Calls.last(), QStringLiteral("quit"));
        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(notifier->Messages().first().Text, QStringLiteral("Variable 2 is damaged"));
        QCOMPARE(editor->eVariables->Strings(), QStringList({"Article="}));
    }

    void aLabelThatDoesNotOpenLeavesNoRows()
    {
        engine->State.OpenSucceeds = false;
        action->NVarsToVar = {QStringLiteral("Old=1")};
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormNiceLabel *>(frame.get());
        editor->eFileName->setText(labelFile);
        editor->Button2Click();
        QCOMPARE(engine->State.Calls.last(), QStringLiteral("quit"));
        QCOMPARE(notifier->Messages().size(), 1);
        QVERIFY(notifier->Messages().first().Text.contains(labelFile));
        // The old row is gone as well, so the list is cleared even when the label then fails to
        // open. A cancelled file choice or a missing engine leaves the rows alone.
        QCOMPARE(editor->eVariables->rowCount(), 0);
    }

    void readingTwiceReplacesTheRows()
    {
        engine->State.Variables = {{"Article", 1}, {"Price", 1}};
        action->NVarsToVar = {QStringLiteral("Old=%Value%")};
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormNiceLabel *>(frame.get());
        editor->eFileName->setText(labelFile);
        editor->Button2Click();
        // A value typed between two readings isn't merged: the second reading starts from an empty
        // list and Price comes back without it.
        editor->eVariables->SetValue(QStringLiteral("Price"), QStringLiteral("%Price%"));
        editor->Button2Click();
        QCOMPARE(editor->eVariables->Strings(), QStringList({"Article=", "Price="}));
        frame->Save();
        QCOMPARE(action->NVarsToVar, QStringList({"Article=", "Price="}));
    }

    void theFileNameTemplateIsExpanded()
    {
        engine->State.Variables = {{"Article", 1}};
        auto *variable = static_cast<TVariableAction *>(AddAction(*script, "TVariableAction", "Folder"));
        variable->SetValueSetting(Variant(folder.path()));
        // The designer at rest expands a variable to its stored value.
        SetDesignMode(true);
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormNiceLabel *>(frame.get());
        editor->eFileName->setText(QStringLiteral("%Folder.Value%/a.lbl"));
        editor->Button2Click();
        QVERIFY(engine->State.Calls.contains("open " + labelFile));
        // The expanded path is used for opening only. The field keeps the template, so the saved
        // action still follows the variable.
        QCOMPARE(editor->eFileName->text(), QStringLiteral("%Folder.Value%/a.lbl"));
    }

    void aMissingFileAsksForOneAndCancelChangesNothing()
    {
        action->NVarsToVar = {QStringLiteral("Old=1")};
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormNiceLabel *>(frame.get());
        editor->eFileName->setText(folder.filePath(QStringLiteral("missing.lbl")));
        answers->NextAnswer.clear();
        editor->Button2Click();
        // Cancelling ends the reading before an engine is created, which is why the log is empty
        // and there is no message.
        QVERIFY(engine->State.Calls.isEmpty());
        QVERIFY(notifier->Messages().isEmpty());
        QCOMPARE(editor->eVariables->Strings(), QStringList({"Old=1"}));

        engine->State.Variables = {{"Article", 1}};
        answers->NextAnswer = labelFile;
        editor->Button2Click();
        QCOMPARE(editor->eVariables->Strings(), QStringList({"Article="}));
        // The chosen file serves this one reading. The path in the field is not replaced by it.
        QCOMPARE(editor->eFileName->text(), folder.filePath(QStringLiteral("missing.lbl")));
    }

    // No label software here: the system's backend refuses, the message
    // names it and the mapping typed so far stays.
    void withoutLabelSoftwareTheMessageShowsAndTheRowsStay()
    {
        // With nothing installed, the system's own backend is used in place of the fake.
        LabelEngine::Install(nullptr);
        action->NVarsToVar = {QStringLiteral("Article=%Art%")};
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormNiceLabel *>(frame.get());
        editor->eFileName->setText(labelFile);
        // Clicks the real button, so the connection from the button to its handler is covered here
        // too. Other tests call the handler directly.
        editor->Button2->click();
        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(notifier->Messages().first().Text,
                 LabelTexts::EngineNotInstalled.arg(QStringLiteral("NiceLabel6.Engine")));
        QCOMPARE(editor->eVariables->Strings(), QStringList({"Article=%Art%"}));
    }

    void printerListComesFromTheInstalledSource()
    {
        SetInstalledPrinterNamesSource([] { return QStringList{"Zebra", "Office"}; });
        TJuxScriptAction *dymo = AddAction(*script, "TDymoLabelAction", "Dymo1");
        dymo->setProperty("PrinterName", QStringLiteral("Typed by hand"));
        auto frame = OpenEditor(dymo);
        // Taken back right after opening, so the names must have been read while the editor
        // loaded, and later tests don't see these printers.
        SetInstalledPrinterNamesSource({});
        auto *printers = frame->findChild<QComboBox *>(QStringLiteral("ePrinterName"));
        // The stored name isn't among the installed printers. It is shown as the current text
        // without becoming a third entry.
        QCOMPARE(printers->count(), 2);
        QCOMPARE(printers->itemText(1), QStringLiteral("Office"));
        QCOMPARE(printers->currentText(), QStringLiteral("Typed by hand"));
        printers->setCurrentIndex(0);
        frame->Save();
        QCOMPARE(dymo->property("PrinterName").toString(), QStringLiteral("Zebra"));
    }

    void variableNamesAreEditableAddableAndDeletable()
    {
        action->NVarsToVar = {QStringLiteral("Article=1")};
        auto frame = OpenEditor(action);
        auto *list = static_cast<TEditorFormNiceLabel *>(frame.get())->eVariables;
        QVERIFY(list->item(0, 0)->flags() & Qt::ItemIsEditable);
        // Renaming changes the key alone, so the value 1 stays with it and is saved as "Item=1".
        list->item(0, 0)->setText(QStringLiteral("Item"));
        list->AddRow();
        list->item(1, 0)->setText(QStringLiteral("Price"));
        list->item(1, 1)->setText(QStringLiteral("%P%"));
        frame->Save();
        QCOMPARE(action->NVarsToVar, QStringList({"Item=1", "Price=%P%"}));
        // The same editor goes on after a save. Deleting row 0 and saving again must leave just
        // the second mapping.
        list->setCurrentCell(0, 0);
        list->DeleteCurrentRow();
        frame->Save();
        QCOMPARE(action->NVarsToVar, QStringList({"Price=%P%"}));
    }

private:
    // Deletes the folder and the label file in it when the test object is destroyed.
    QTemporaryDir folder;
    QString labelFile;
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
    std::unique_ptr<FakeLabelEngine> engine;
    // Borrowed from the installed dialogs, so it is valid from init() until cleanup() puts the
    // previous ones back.
    ScriptedFileDialogs *answers = nullptr;
    std::unique_ptr<FileDialogs> previousDialogs;
    std::unique_ptr<TJuxtornScript> script;
    // Belongs to the script above and is set again for each test. It must not be used once the
    // script is reset.
    TNiceLabelAction *action = nullptr;
};

QTEST_MAIN(TestLabelEditors)
#include "test_LabelEditors.moc"
