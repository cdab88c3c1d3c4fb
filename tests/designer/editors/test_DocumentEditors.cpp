// The XML and JSON editors with their path dialogs, over real actions and
// small documents; every XML path a dialog builds is checked against what
// xmlstarlet selects in the same document.

#include "actions/TJSONPath.h"
#include "actions/TJsonObjectAction.h"
#include "actions/TJsonReadAction.h"
#include "actions/TJsonWriteAction.h"
#include "actions/TXMLValue.h"
#include "actions/TXmlIteratorAction.h"
#include "actions/TXmlObjectAction.h"
#include "actions/TXmlReadAction.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"
#include "designer/editors/DocumentPathTree.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TDefineJsonValueForm.h"
#include "designer/editors/TDefineXmlValueForm.h"
#include "designer/editors/TEditorFormJson.h"
#include "designer/editors/TEditorFormXml.h"
#include "designer/editors/TEditorFormXmlObject.h"
#include "designer/editors/TSelectJsonPathForm.h"
#include "designer/editors/TSelectXmlPathForm.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// Two Order elements, so the tree tests meet repeated paths: the first has an attribute, a CDATA
// note and an empty Total, the second just a Line. The comment between them must give no node. The
// text holds no line break.
const QString ordersXml = QStringLiteral(
    "<Orders><Order id=\"1\"><Line>Apple</Line><Note><![CDATA[fresh]]></Note><Total/></Order>"
    "<!-- skipped --><Order><Line>Pear</Line></Order></Orders>");

// The escaped quotes and 1e400 show whether values are displayed as written: 1e400 is beyond the
// range of a double, so a round trip through one would lose it. Rows is the only array, and its
// two elements have the same keys.
const QString rowsJson = QStringLiteral(
    "{\"Rows\": [{\"id\": 1, \"name\": \"say \\\"hi\\\"\"}, {\"id\": 2, \"name\": \"b\"}], "
    "\"big\": 1e400, \"flag\": true}");

// Runs work while a modal dialog of type Dialog is open; answer acts on it.
template <typename Dialog>
void WhenOpen(const std::function<void(Dialog *)> &answer)
{
    // Call this before the click that opens the dialog, because that click does not return until
    // the dialog closes. The zero timer then fires inside the dialog's own event loop. The answer
    // has to close the dialog, or that loop goes on running. The function is captured by copy,
    // since the caller's temporary is gone by the time the timer fires.
    QTimer::singleShot(0, qApp, [answer] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

QStringList Paths(const TSelectDocumentPathForm &form)
{
    QStringList paths;
    // The iterator visits a parent before its children and siblings in order, so the result
    // follows document order and keeps duplicates.
    for (QTreeWidgetItemIterator it(form.vst); *it; ++it)
        paths.append(form.Path(*it));
    return paths;
}

// Gives the first match in tree order, so a path shared by several nodes, such as /Rows/id, finds
// the one in the first array element. The result is null when no node has the path.
QTreeWidgetItem *NodeAt(const TSelectDocumentPathForm &form, const QString &path)
{
    for (QTreeWidgetItemIterator it(form.vst); *it; ++it)
        if (form.Path(*it) == path)
            return *it;
    return nullptr;
}

// How many elements an XPath selects in the document, by xmlstarlet.
int XmlstarletCount(const QString &xml, const QString &path)
{
    QProcess process;
    // The path is wrapped in count(), so /Orders/Order on the orders document prints 2. The final
    // dash makes the tool read the document from standard input.
    process.start(QStringLiteral("xmlstarlet"),
                  {QStringLiteral("sel"), QStringLiteral("-t"), QStringLiteral("-v"),
                   QStringLiteral("count(%1)").arg(path), QStringLiteral("-")});
    process.write(xml.toUtf8());
    // Closing the channel marks the end of the input; without it the tool would go on waiting for
    // more of the document.
    process.closeWriteChannel();
    process.waitForFinished();
    // Output that is not a number becomes 0, so a rejected path or a tool that cannot be started
    // fails a check for more than zero instead of passing unnoticed.
    return process.readAllStandardOutput().trimmed().toInt();
}

} // namespace

class TestDocumentEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    // Qt Test runs this before each test function, so message counts start afresh and a test may
    // change the Source or text of an object without affecting the next one.
    void init()
    {
        notifier = std::make_shared<RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
        script = std::make_unique<TJuxtornScript>();
        xmlObject = static_cast<TXmlObjectAction *>(AddAction(*script, "TXmlObjectAction", "Xml1"));
        xmlObject->Source = TXmlObjectAction::xosDoc;
        // Template takes a list of lines; with no line break in the text, the split yields a
        // single entry.
        xmlObject->Template = ordersXml.split(u'\n');
        jsonObject = static_cast<TJsonObjectAction *>(AddAction(*script, "TJsonObjectAction", "Json1"));
        jsonObject->Source = TJsonObjectAction::josDoc;
        jsonObject->Template = {rowsJson};
    }

    // Teardown reverses the order of init: the script goes first, while the scoped notifier is
    // still there.
    void cleanup()
    {
        script.reset();
        scoped.reset();
    }

    void xmlTreeShowsElementsAndTheirPathsSelectThem()
    {
        TSelectXmlPathForm form;
        form.Action = xmlObject;
        QVERIFY(form.Prepare());
        // Paths carry no position, so the second Order and its Line repeat the paths of the first.
        // That makes seven entries with five distinct paths, and none for the XML comment.
        QCOMPARE(Paths(form), QStringList({"/Orders", "/Orders/Order", "/Orders/Order/Line", "/Orders/Order/Note",
                                           "/Orders/Order/Total", "/Orders/Order", "/Orders/Order/Line"}));
        QCOMPARE(form.vst->currentItem(), form.vst->topLevelItem(0));
        QTreeWidgetItem *order = form.vst->topLevelItem(0)->child(0);
        QCOMPARE(order->text(2), EditorTexts::Yes);
        QCOMPARE(order->child(0)->text(1), QString("Apple"));
        // The image number is 1 for an element with text, such as Line, and 0 for the empty Total
        // below.
        QCOMPARE(order->child(0)->data(0, PathNodeImageRole).toInt(), 1);
        QCOMPARE(order->child(1)->text(1), QString("fresh")); // CDATA counts as text
        QCOMPARE(order->child(2)->data(0, PathNodeImageRole).toInt(), 0);
        QCOMPARE(form.vst->topLevelItem(0)->text(1), QString()); // holds elements
        // The count may exceed one, as /Orders/Order selects both orders, so the check asks for at
        // least one match rather than exactly one.
        for (const QString &path : Paths(form))
            QVERIFY2(XmlstarletCount(ordersXml, path) > 0, qPrintable(path));
    }

    void longTextsAreCutAndBadDocumentsTellTheUser()
    {
        const QString longText(300, u'x');
        // Builds the nodes directly, without a form. The 300 characters in b must come back as
        // 255.
        QList<DocumentPathNode> nodes = XmlPathTree("<a><b>" + longText + "</b></a>");
        QCOMPARE(nodes.at(0).Children.at(0).Text.size(), 255);

        struct Case
        {
            const char *name;
            // A callable lets one table drive both forms. The rows capture the forms by reference,
            // so the forms are declared before the table and outlive it.
            std::function<bool()> show;
            QString message;
        };
        TSelectXmlPathForm xmlForm;
        TSelectJsonPathForm jsonForm;
        // The top array is well-formed JSON but is still refused as invalid, because the path tree
        // needs an object at the top.
        const Case cases[] = {
            {"empty XML", [&] { return xmlForm.ShowDocument(QString()); }, EditorTexts::NoXml},
            {"broken XML", [&] { return xmlForm.ShowDocument("<a><b></a>"); }, EditorTexts::InvalidXml},
            {"empty JSON", [&] { return jsonForm.ShowDocument(QString()); }, EditorTexts::NoJson},
            {"top array", [&] { return jsonForm.ShowDocument("[1, 2]"); }, EditorTexts::InvalidJson},
            {"broken JSON", [&] { return jsonForm.ShowDocument("{\"a\": }"); }, EditorTexts::InvalidJson},
        };
        for (const Case &c : cases) {
            // Comparing with the earlier count proves that each failure reports exactly once;
            // checking just the last message would miss a second one.
            const int before = notifier->Messages().size();
            QVERIFY2(!c.show(), c.name);
            QCOMPARE(notifier->Messages().size(), before + 1);
            QCOMPARE(notifier->Messages().last().Text, c.message);
        }
        QCOMPARE(jsonForm.vst->topLevelItemCount(), 0);

        // An object still on the automatic source has no document yet.
        xmlObject->Source = TXmlObjectAction::xosAuto;
        TSelectXmlPathForm automatic;
        automatic.Action = xmlObject;
        QVERIFY(!automatic.Prepare());
        QCOMPARE(notifier->Messages().last().Text, EditorTexts::NoXml);
    }

    void jsonTreeShowsScalarsAsWrittenAndPathsSkipArrayElements()
    {
        TSelectJsonPathForm form;
        form.Action = jsonObject;
        QVERIFY(form.Prepare());
        QTreeWidgetItem *rows = form.vst->topLevelItem(0);
        QCOMPARE(rows->text(0), QString("Rows"));
        QCOMPARE(rows->data(0, PathNodeImageRole).toInt(), 1);
        QTreeWidgetItem *first = rows->child(0);
        // An array element has no key, so its name is empty. It still takes a level in the tree,
        // which is why id is found under Rows, then the element, then its first child.
        QCOMPARE(first->text(0), QString());
        QCOMPARE(first->data(0, PathNodeImageRole).toInt(), 0);
        // The backslashes stay in the displayed text: the value appears as it stands in the
        // document, not unescaped.
        QCOMPARE(first->child(1)->text(1), QString("say \\\"hi\\\""));
        // The unnamed element adds nothing to the path, so Rows, element, id gives /Rows/id, and
        // the same key in the second element would give the same path.
        QCOMPARE(form.Path(first->child(0)), QString("/Rows/id"));
        QCOMPARE(form.vst->topLevelItem(1)->text(1), QString("1e400"));
        QCOMPARE(form.vst->topLevelItem(2)->text(1), QString("true"));
    }

    void jsonOkChecksTheFocusedNode()
    {
        struct Case
        {
            const char *name;
            // With selectArray the node must be an array; with canSelectArray it may be one; with
            // neither, an array is refused. A non-empty requiredPath also demands that the chosen
            // path start with it, so /Rows/id passes under /Rows and /big does not.
            bool selectArray;
            bool canSelectArray;
            QString requiredPath;
            QString path;
            QString refusal; // empty: accepted
        };
        const Case cases[] = {
            {"iterator takes the array", true, false, {}, "/Rows", {}},
            {"iterator refuses a value", true, false, {}, "/big", EditorTexts::SelectArrayNode},
            {"read refuses an array", false, false, {}, "/Rows", EditorTexts::DoNotSelectArrayNode},
            {"write takes an array", false, true, {}, "/Rows", {}},
            {"inside the iterator", false, false, "/Rows", "/Rows/id", {}},
            {"outside the iterator", false, false, "/Rows", "/big",
             EditorTexts::SelectSomethingStartingWith + "/Rows"},
        };
        for (const Case &c : cases) {
            // Each row gets a new form, so an earlier acceptance cannot leak into the next result.
            // The form is never executed: OkClick is called directly and its effect is read from
            // result().
            TSelectJsonPathForm form;
            form.Action = jsonObject;
            form.SelectArray = c.selectArray;
            form.CanSelectArray = c.canSelectArray;
            form.RequiredPath = c.requiredPath;
            QVERIFY(form.Prepare());
            form.vst->setCurrentItem(NodeAt(form, c.path));
            const int before = notifier->Messages().size();
            form.OkClick();
            QCOMPARE(form.result() == QDialog::Accepted, c.refusal.isEmpty());
            if (!c.refusal.isEmpty())
                QVERIFY2(notifier->Messages().size() == before + 1 && notifier->Messages().last().Text == c.refusal,
                         c.name);
        }
    }

    void xmlValueInsideAnIteratorMustStartWithItsPath()
    {
        TDefineXmlValueForm form;
        form.Action = xmlObject;
        form.RequiredPath = "/Orders/Order";
        // The typed path is a parent of the required one. The required path must be the start of
        // the typed path, not the other way round, so this is refused.
        form.ePath->setText("/Orders");
        form.OkClick();
        QVERIFY(form.result() != QDialog::Accepted);
        QCOMPARE(notifier->Messages().last().Text, EditorTexts::SelectSomethingStartingWith + "/Orders/Order");
        // An empty path also fails to start with the required one, yet the user is asked to enter
        // a path, so emptiness has to be tested first.
        form.ePath->clear();
        form.OkClick();
        QCOMPARE(notifier->Messages().last().Text, EditorTexts::EnterPath);
        form.ePath->setText("/Orders/Order/Line");
        form.OkClick();
        QCOMPARE(form.result(), int(QDialog::Accepted));

        TDefineXmlValueForm write;
        write.SetForWrite(true);
        // The form is never shown, so isVisible() would be false for every control; isHidden()
        // tells which ones were hidden explicitly.
        QVERIFY(write.eVarName->isHidden());
        QVERIFY(!write.eValue->isHidden());
        QVERIFY(!write.rbAttribute->isChecked());
        QVERIFY(!write.eAttributes->isEnabled());
        write.rbAttribute->click();
        QVERIFY(write.eAttributes->isEnabled());
    }

    void xmlIteratorEditorAddsChecksAndMultiAddsWithoutTheCheck()
    {
        auto *iterator = static_cast<TXmlIteratorAction *>(AddAction(*script, "TXmlIteratorAction", "Loop1"));
        auto frame = OpenEditor(iterator);
        auto *editor = qobject_cast<TEditorFormXmlIterator *>(frame.get());
        QVERIFY(editor);
        // The test links no object to the new action, yet the editor already shows Xml1.
        QCOMPARE(editor->eObject->currentText(), QString("Xml1"));

        WhenOpen<TSelectXmlPathForm>([](TSelectXmlPathForm *form) {
            form->vst->setCurrentItem(form->vst->topLevelItem(0)->child(0));
            form->OkClick();
        });
        editor->btnPath->click();
        QCOMPARE(editor->ePath->text(), QString("/Orders/Order"));

        WhenOpen<TDefineXmlValueForm>([](TDefineXmlValueForm *form) {
            // The iterator is not saved yet, so the required path comes from what the path box now
            // holds, not from the action.
            QCOMPARE(form->RequiredPath, QString("/Orders/Order"));
            form->ePath->setText("/Orders/Order/Line");
            form->eVarName->setText("Fruit");
            form->OkClick();
        });
        editor->AddClick();
        // Multi add takes paths outside the iterator as they are.
        WhenOpen<TSelectXmlPathForm>([](TSelectXmlPathForm *form) {
            form->vst->topLevelItem(0)->setSelected(true);
            // This is the Line of the second Order. Together with the root it adds two rows after
            // the one from the add dialog, which makes three, in tree order.
            form->vst->topLevelItem(0)->child(1)->child(0)->setSelected(true);
            form->OkClick();
        });
        editor->MultiAddClick();
        QCOMPARE(editor->eValues->topLevelItemCount(), 3);
        QCOMPARE(editor->eValues->topLevelItem(1)->text(0), QString("/Orders"));

        frame->Save();
        QCOMPARE(iterator->XmlObject(), xmlObject);
        QCOMPARE(iterator->Path, QString("/Orders/Order"));
        QCOMPARE(iterator->Values()->count(), 3);
        QCOMPARE(iterator->Values()->GetItem(0)->VariableName, QString("Fruit"));
        QCOMPARE(iterator->Values()->GetItem(2)->Path, QString("/Orders/Order/Line"));
    }

    void deleteSelectsTheRowAtTheOldIndexOrTheOneBefore()
    {
        auto *read = static_cast<TXmlReadAction *>(AddAction(*script, "TXmlReadAction", "Read1"));
        // The values are added before the editor is opened, so that it loads them into its list.
        for (const char *path : {"/a", "/b", "/c"})
            read->Values()->Add()->Path = QString::fromLatin1(path);
        auto frame = OpenEditor(read);
        auto *editor = qobject_cast<TEditorFormXmlRead *>(frame.get());
        QTreeWidget *list = editor->eValues;
        struct Step
        {
            int select;
            QString selectedAfter; // empty: nothing
        };
        // Deleting row 1 of /a, /b, /c leaves /c at index 1. Deleting that leaves no index 1, so
        // the selection falls back to /a at index 0. Deleting the last row leaves nothing
        // selected.
        const Step steps[] = {{1, "/c"}, {1, "/a"}, {0, {}}};
        for (const Step &step : steps) {
            list->setCurrentItem(list->topLevelItem(step.select));
            // The answer is queued first because DeleteClick asks for confirmation before it
            // removes the row; each step uses one answer.
            notifier->QueueAnswer(mrYes);
            editor->DeleteClick();
            QCOMPARE(list->currentItem() ? list->currentItem()->text(0) : QString(), step.selectedAfter);
        }
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(notifier->Messages().last().Text, EditorTexts::DeleteValue);
    }

    void objectOfAnotherClassFailsTheSave()
    {
        auto *read = static_cast<TXmlReadAction *>(AddAction(*script, "TXmlReadAction", "Read1"));
        auto frame = OpenEditor(read);
        auto *editor = qobject_cast<TEditorFormXmlRead *>(frame.get());
        // The name is put into the list by hand so that it leads to an existing action of the
        // wrong class. Save has to raise an error rather than link it.
        editor->eObject->addItem("Json1");
        editor->eObject->setCurrentText("Json1");
        try {
            frame->Save();
            QFAIL("saved a JSON object as the XML object");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), CoreTexts::InvalidClassTypecast);
        }
        // No object named: the add button asks for one.
        editor->eObject->setCurrentIndex(-1);
        editor->AddClick();
        QCOMPARE(notifier->Messages().last().Text, EditorTexts::DefineXmlObject);
        // Saved without one, the action is linked to none.
        read->SetXmlObject(xmlObject);
        frame->Save();
        QCOMPARE(read->XmlObject(), static_cast<TXmlObjectAction *>(nullptr));
    }

    void automaticSourceSavesAsTheFileSource()
    {
        auto *object = static_cast<TXmlObjectAction *>(AddAction(*script, "TXmlObjectAction", "Xml2"));
        object->Source = TXmlObjectAction::xosAuto;
        object->FileName = "orders.xml";
        auto frame = OpenEditor(object);
        auto *editor = qobject_cast<TEditorFormXmlObject *>(frame.get());
        // With the automatic source, the editor picks the button from the fields that are filled:
        // a file name here, and a variable once the file name is cleared. Saving then replaces the
        // automatic source with the explicit one.
        QVERIFY(editor->rbFileName->isChecked());
        frame->Save();
        QCOMPARE(object->Source, TXmlObjectAction::xosFile);
        object->FileName.clear();
        object->Variable = "%x%";
        object->Source = TXmlObjectAction::xosAuto;
        // The first editor loaded the old fields, so a second one is opened to read the changed
        // ones.
        auto again = OpenEditor(object);
        QVERIFY(qobject_cast<TEditorFormXmlObject *>(again.get())->rbVariable->isChecked());
    }

    void jsonWriteEditorKeepsTypesByName()
    {
        auto *write = static_cast<TJsonWriteAction *>(AddAction(*script, "TJsonWriteAction", "Write1"));
        TJSONPath *value = write->Values()->Add();
        value->Path = "/Rows";
        value->Value = "[]";
        value->ValueType = TJSONPath::vtArray;
        auto frame = OpenEditor(write);
        auto *editor = qobject_cast<TEditorFormJsonWrite *>(frame.get());
        QCOMPARE(editor->eValues->topLevelItem(0)->text(2), QString("Array"));
        WhenOpen<TSelectJsonPathForm>([](TSelectJsonPathForm *form) {
            // Focus first: making a node current selects it alone.
            form->vst->setCurrentItem(form->vst->topLevelItem(1));
            for (int i = 0; i < form->vst->topLevelItemCount(); ++i)
                form->vst->topLevelItem(i)->setSelected(true);
            form->OkClick();
        });
        editor->MultiAddClick();
        // The three top-level nodes join the existing row, which makes four. The second /Rows is
        // kept beside the first: multi add does not drop duplicates.
        QCOMPARE(editor->eValues->topLevelItemCount(), 4);
        frame->Save();
        QCOMPARE(write->Values()->GetItem(0)->ValueType, TJSONPath::vtArray);
        QCOMPARE(write->Values()->GetItem(1)->Path, QString("/Rows"));
        // Multi-added rows get the string type even where the node is an array, while the row
        // loaded earlier keeps its array type through the save.
        QCOMPARE(write->Values()->GetItem(1)->ValueType, TJSONPath::vtString);
        QCOMPARE(write->JsonObject(), jsonObject);
    }

private:
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
    std::unique_ptr<TJuxtornScript> script;
    // Set by init for each test and never deleted here. Use these two pointers only between init
    // and cleanup, while the script exists.
    TXmlObjectAction *xmlObject = nullptr;
    TJsonObjectAction *jsonObject = nullptr;
};

QTEST_MAIN(TestDocumentEditors)
#include "test_DocumentEditors.moc"
