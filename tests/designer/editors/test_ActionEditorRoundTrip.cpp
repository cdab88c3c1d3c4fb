#include "core/script/ScriptFile.h"

#include "tests/designer/editors/DatabaseEditorFixture.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QTabWidget>
#include <QTest>

namespace {

// Values that an editor writes back in a normal form of its own: the filler
// gives them in that form, so that only a real change would show.
void PutInStoredForm(QObject *action)
{
    // The write-to-file text: every line ends with a line break.
    if (action->inherits("TWriteToFileAction"))
        action->setProperty("Text", action->property("Text").toString() + u'\n');
}

} // namespace

// Opening an editor and leaving it without a change must not change the
// action: every registered editor is loaded and saved over an action whose
// every stored property holds a value other than its default, and the
// component text stays the same, properties without a control included.
class TestActionEditorRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    void loadThenSaveChangesNothing()
    {
        TJuxtornScript script;
        QTemporaryDir folder;
        int number = 0;
        for (const RegisteredJuxScriptActionLine &line : RegisteredJuxScriptActions()) {
            const QString className = QString::fromLatin1(line.Entry->ActionClass->className());
            TJuxScriptAction *action = AddAction(script, className, QStringLiteral("Action%1").arg(++number));
            FillNonDefaults(action);
            PutInStoredForm(action);
            LinkComponents(action, &script);
            NameOtherActions(action, &script);
            ProvideDesignTimeSources(script, action, folder.path());
            const QString before = ActionComponentText(action);
            script.Changed = false;

            auto frame = OpenEditor(action);
            frame->Save();

            QVERIFY2(ActionComponentText(action) == before, qPrintable(className));
            QVERIFY2(!script.Changed, qPrintable(className));
            QCOMPARE(action->OldValues, before);
        }
        QVERIFY(number > 0);
    }

    // The one thing a save always writes: the page that was shown.
    void saveStoresTheActiveTab()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        action->ActiveTab = 5;
        auto frame = OpenEditor(action);
        frame->Save();
        QCOMPARE(action->ActiveTab, frame->PageControl1->currentIndex());
    }
};

QTEST_MAIN(TestActionEditorRoundTrip)
#include "test_ActionEditorRoundTrip.moc"
