// The save editors of the outside services: the list of the object actions
// a save action can send, the reference it saves through the action's
// setter, and "New object".

#include "designer/editors/EditorTexts.h"
#include "designer/editors/TEditorFormServiceSave.h"
#include "tests/designer/editors/ServiceEditorSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

// Opens the save editor of each service and checks which object actions its combo box offers, and
// what Save then writes to the reference and the "New" flag. The three tests share this table
// through their data functions, so each runs once per service, and a further service needs only a
// row here. A row names the classes, the reference property, the combo box and its label. The
// object actions are added before the editor is opened, because the list is read straight after
// opening.
void SaveEditorRows()
{
    QTest::addColumn<QString>("saveClass");
    QTest::addColumn<QString>("objectClass");
    QTest::addColumn<QString>("otherObjectClass");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("label");
    QTest::newRow("accounting") << "TFortnoxSaveAction" << "TFortnoxObjectAction" << "TOpenCartObjectAction"
                                << "FortnoxObject" << "eFortnoxObject" << "Fortnox Object:";
    // The property and the combo box differ in more than the prefix: "OpenSolutionObject" has a
    // capital S and "eOpensolutionObject" hasn't. Both lookups are case-sensitive, so neither name
    // can be derived from the other.
    QTest::newRow("point of sale") << "TOpenSolutionSaveAction" << "TOpenSolutionObjectAction"
                                   << "TFortnoxObjectAction" << "OpenSolutionObject" << "eOpensolutionObject"
                                   << "Open sol. Object:";
    QTest::newRow("shop") << "TOpenCartSaveAction" << "TOpenCartObjectAction" << "TFortnoxObjectAction"
                          << "OpencartObject" << "eOpencartObject" << "Opencart Object:";
}

} // namespace

class TestServiceSaveEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    // Every data row starts with an empty script, so the names and the order in the list depend
    // only on what the test adds.
    void init() { script = std::make_unique<TJuxtornScript>(); }
    void cleanup() { script.reset(); }

    // A new save action in a script with two object actions of its service
    // shows the first and, once saved, refers to it; the other services'
    // object actions are not offered.
    void aNewSaveActionLinksToTheFirstObjectAction_data() { SaveEditorRows(); }
    // The test takes a new action from opening to saving and separates what is merely shown from
    // what is stored.
    void aNewSaveActionLinksToTheFirstObjectAction()
    {
        QFETCH(QString, saveClass);
        QFETCH(QString, objectClass);
        QFETCH(QString, otherObjectClass);
        QFETCH(QString, reference);
        QFETCH(QString, list);
        QFETCH(QString, label);
        // The foreign action is added first on purpose: if the list didn't filter by class,
        // "Other1" would be the first entry and the one selected.
        AddAction(*script, otherObjectClass, "Other1");
        TJuxScriptAction *first = AddAction(*script, objectClass, "Object1");
        AddAction(*script, objectClass, "Object2");
        TJuxScriptAction *save = AddAction(*script, saveClass, "Save1");

        auto frame = OpenEditor(save, true);
        auto *names = frame->findChild<QComboBox *>(list);
        QVERIFY(names);
        QCOMPARE(static_cast<TDetailsEditFrame *>(frame.get())->LabelOf(names)->text(), label);
        QCOMPARE(Items(names), QStringList({"Object1", "Object2"}));
        QCOMPARE(names->currentText(), QString("Object1"));
        // The first object is already displayed, but the action isn't linked until Save.
        QCOMPARE(save->property(reference.toLatin1().constData()).value<QObject *>(), nullptr);
        frame->Save();
        QCOMPARE(save->property(reference.toLatin1().constData()).value<QObject *>(), first);
    }

    void theReferencedObjectActionIsShownAndKept_data() { SaveEditorRows(); }
    // Works with one frame and two saves: the first without any change, the second after both
    // controls were changed.
    void theReferencedObjectActionIsShownAndKept()
    {
        QFETCH(QString, saveClass);
        QFETCH(QString, objectClass);
        QFETCH(QString, reference);
        QFETCH(QString, list);
        const QByteArray property = reference.toLatin1();
        TJuxScriptAction *first = AddAction(*script, objectClass, "Object1");
        TJuxScriptAction *second = AddAction(*script, objectClass, "Object2");
        TJuxScriptAction *save = AddAction(*script, saveClass, "Save1");
        // The second object is used because the first is what an unlinked action would show
        // anyway. The pointer is wrapped as a QObject pointer, the type in which it is read back.
        save->setProperty(property.constData(), QVariant::fromValue<QObject *>(second));
        // Makes sure the setter took the reference, so that a later failure points at the editor
        // and not at the preparation.
        QCOMPARE(save->property(property.constData()).value<QObject *>(), second);
        save->setProperty("New", true);

        auto frame = OpenEditor(save);
        auto *names = frame->findChild<QComboBox *>(list);
        auto *isNew = frame->findChild<QCheckBox *>("cbNew");
        QCOMPARE(names->currentText(), QString("Object2"));
        QCOMPARE(isNew->text(), QString("New object"));
        QVERIFY(isNew->isChecked());
        frame->Save();
        // Saving without a change must neither clear the link nor move it to the first object.
        QCOMPARE(save->property(property.constData()).value<QObject *>(), second);
        QCOMPARE(save->property("New").toBool(), true);

        // Both values are now the opposite of what was stored, so the checks below can only pass
        // if Save wrote them.
        names->setCurrentIndex(0);
        isNew->setChecked(false);
        frame->Save();
        QCOMPARE(save->property(property.constData()).value<QObject *>(), first);
        QCOMPARE(save->property("New").toBool(), false);
    }

    void withoutObjectActionsTheReferenceStaysEmpty_data() { SaveEditorRows(); }
    // With nothing to choose from, Save must cope with an empty list and leave the reference null.
    void withoutObjectActionsTheReferenceStaysEmpty()
    {
        QFETCH(QString, saveClass);
        QFETCH(QString, reference);
        QFETCH(QString, list);
        TJuxScriptAction *save = AddAction(*script, saveClass, "Save1");
        auto frame = OpenEditor(save);
        QCOMPARE(frame->findChild<QComboBox *>(list)->count(), 0);
        frame->Save();
        QCOMPARE(save->property(reference.toLatin1().constData()).value<QObject *>(), nullptr);
    }

private:
    // Owned by the test object and replaced for each row. The frames are locals of the tests and
    // are destroyed before cleanup releases it.
    std::unique_ptr<TJuxtornScript> script;
};

QTEST_MAIN(TestServiceSaveEditors)
#include "test_ServiceSaveEditors.moc"
