// The editors of the e-commerce stock, workforce and receiving actions: the
// function lists, the parameter rows each function brings, and the
// bindings with their masked secrets.

#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TEditorFormServiceFunction.h"
#include "tests/designer/editors/ServiceEditorSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

using namespace EditorTexts::Services;

namespace {

// Gives null for a frame of another class. The receiving action's boxes are therefore looked up by
// object name in the tests below.
TEditorFormServiceFunction *FunctionEditor(const std::unique_ptr<TActionEditFrame> &frame)
{
    return qobject_cast<TEditorFormServiceFunction *>(frame.get());
}

// Each entry is a name=value line with nothing after the sign. The lines are compared exactly,
// letter case included: sectionid here is not the sectionId of the employees row.
const QStringList ScheduleRows = {"sectionid=",
                                  "employeeId=",
                                  "badgeNo=",
                                  "fromDate=",
                                  "toDate=",
                                  "unassignedShiftsFromLeave=",
                                  "scheduleId="};

} // namespace

// The actions are created by class name and read and written through named properties, so one test
// body can serve several action classes. A test sets the properties, opens the frame, works its
// widgets, saves, and reads the properties back.
class TestServiceFunctionEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    // Runs before each test and each data row, so actions added by one never show up in the next.
    void init() { script = std::make_unique<TJuxtornScript>(); }
    void cleanup() { script.reset(); }

    // Choosing a function puts its parameter names in the list, with empty
    // values, in place of what the list held.
    void functionRows_data()
    {
        QTest::addColumn<QString>("actionClass");
        // Serves both as the index in the function list and as the value expected in
        // FunctionToCall after saving, so the two have to run in the same order.
        QTest::addColumn<int>("function");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("stock") << "TECommerceObjectAction" << 0 << QStringList{"storeNumber=", "articleNumber="};
        QTest::newRow("time punches") << "TFlexForceAction" << 0 << QStringList{"fromDate=", "toDate="};
        QTest::newRow("employees") << "TFlexForceAction" << 1
                                   << QStringList{"sectionId=", "employeeId=", "badgeNo="};
        QTest::newRow("schedules") << "TFlexForceAction" << 2 << ScheduleRows;
    }

    void functionRows()
    {
        QFETCH(QString, actionClass);
        QFETCH(int, function);
        QFETCH(QStringList, rows);
        TJuxScriptAction *action = AddAction(*script, actionClass, "Service1");
        // A row that belongs to no function, so it is plain to see whether the chosen function's
        // rows replace it or are added to it.
        action->setProperty("Parameters", QStringList{"old=1"});
        auto frame = OpenEditor(action);
        TEditorFormServiceFunction *editor = FunctionEditor(frame);
        QCOMPARE(editor->eParameters->Strings(), QStringList{"old=1"});
        editor->eAction->setCurrentIndex(function);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // test has to send it to reach the code that swaps the rows.
        emit editor->eAction->activated(function);
        QCOMPARE(editor->eParameters->Strings(), rows);
        frame->Save();
        // Rows without a value are stored too: for the stock function the action then holds
        // "storeNumber=" and "articleNumber=".
        QCOMPARE(action->property("Parameters").toStringList(), rows);
        QCOMPARE(action->property("FunctionToCall").toInt(), function);
    }

    void theFunctionLists()
    {
        TJuxScriptAction *stock = AddAction(*script, "TECommerceObjectAction", "Stock1");
        auto stockFrame = OpenEditor(stock);
        QCOMPARE(Items(FunctionEditor(stockFrame)->eAction), QStringList{"GetArticleCountNearestStores"});
        TJuxScriptAction *workforce = AddAction(*script, "TFlexForceAction", "Workforce1");
        auto workforceFrame = OpenEditor(workforce);
        // The order matters as well as the names, since the data rows above choose these functions
        // by the indexes 0, 1 and 2.
        QCOMPARE(Items(FunctionEditor(workforceFrame)->eAction),
                 QStringList({"GetTimePunches", "GetEmployees", "GetSchedules"}));
        QCOMPARE(FunctionEditor(workforceFrame)->eParameters->horizontalHeaderItem(0)->text(), QString("Parameter"));
        QCOMPARE(FunctionEditor(workforceFrame)->eParameters->horizontalHeaderItem(1)->text(), QString("Value"));
    }

    // An empty parameter list opens with the rows of the stored function;
    // stored rows open as they are.
    void anEmptyListOpensWithTheFunctionsRows()
    {
        TJuxScriptAction *action = AddAction(*script, "TFlexForceAction", "Workforce1");
        action->setProperty("FunctionToCall", EnumValue(action, "FunctionToCall", "fffGetSchedules"));
        // The empty list is what makes the editor fill in the rows. It takes them from the stored
        // function, so GetSchedules brings its seven.
        action->setProperty("Parameters", QStringList());
        auto frame = OpenEditor(action);
        QCOMPARE(FunctionEditor(frame)->eAction->currentText(), QString("GetSchedules"));
        QCOMPARE(FunctionEditor(frame)->eParameters->Strings(), ScheduleRows);

        TJuxScriptAction *stock = AddAction(*script, "TECommerceObjectAction", "Stock1");
        // Holds only one of the two rows the stock function brings. The missing articleNumber must
        // not be added on opening, and the variable in the value must stay unexpanded.
        stock->setProperty("Parameters", QStringList{"storeNumber=%Store%"});
        auto stockFrame = OpenEditor(stock);
        QCOMPARE(FunctionEditor(stockFrame)->eParameters->Strings(), QStringList{"storeNumber=%Store%"});
    }

    void aSavedScheduleCallWithoutParametersReopensWithSevenRows()
    {
        TJuxScriptAction *action = AddAction(*script, "TFlexForceAction", "Workforce1");
        auto frame = OpenEditor(action);
        TEditorFormServiceFunction *editor = FunctionEditor(frame);
        // No activated is sent here, so this only moves the selection. The rows are then emptied
        // by hand, which gives a saved function without any parameters.
        editor->eAction->setCurrentIndex(2);
        editor->eParameters->SetStrings({});
        frame->Save();
        QVERIFY(HoldsValue(action, "FunctionToCall", "fffGetSchedules"));
        // The list is saved as empty, not as the default rows, so the rows seen after reopening
        // are filled in anew from the function.
        QCOMPARE(action->property("Parameters").toStringList(), QStringList());
        auto reopened = OpenEditor(action);
        QCOMPARE(FunctionEditor(reopened)->eParameters->Strings(), ScheduleRows);
    }

    // The boxes and the value list's in-place editor offer the editor
    // popup; the function lists do not.
    void textBoxesOfferTheEditorPopup()
    {
        TJuxScriptAction *workforce = AddAction(*script, "TFlexForceAction", "Workforce1");
        auto frame = OpenEditor(workforce);
        frame->show();
        TEditorFormServiceFunction *editor = FunctionEditor(frame);
        QCOMPARE(frame->findChild<QWidget *>("eApiKey")->contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(editor->eAction->contextMenuPolicy() != Qt::CustomContextMenu);
        // Column 1 holds the value and column 0 the parameter name. Row 0 is there because a list
        // without stored parameters opens with the rows of its function.
        editor->eParameters->setCurrentCell(0, 1);
        editor->eParameters->editItem(editor->eParameters->item(0, 1));
        // Checked before it is used on the next line, because the in-place editor is available
        // only while a cell is being edited.
        QVERIFY(editor->eParameters->EditList());
        QCOMPARE(editor->eParameters->EditList()->contextMenuPolicy(), Qt::CustomContextMenu);

        TJuxScriptAction *receiving = AddAction(*script, "TFerndalWebServiceAction", "Receiving1");
        auto receivingFrame = OpenEditor(receiving);
        // The boxes share one check, so the name is passed as the failure text to tell which of
        // them lacks the popup.
        for (const char *box : {"eParameters", "eUrl", "eUserName", "ePassword", "eMockupResponse"})
            QVERIFY2(receivingFrame->findChild<QWidget *>(box)->contextMenuPolicy() == Qt::CustomContextMenu, box);
        QVERIFY(receivingFrame->findChild<QWidget *>("eAction")->contextMenuPolicy() != Qt::CustomContextMenu);
    }

    void theWorkforceKeyIsMaskedAndTheAddressKept()
    {
        TJuxScriptAction *action = AddAction(*script, "TFlexForceAction", "Workforce1");
        action->setProperty("ApiKey", "key-1");
        // Given a value of its own and then left alone, to show that saving a new key does not
        // reset it.
        action->setProperty("Address", "http://127.0.0.1:9/own");
        auto frame = OpenEditor(action);
        auto *apiKey = frame->findChild<QLineEdit *>("eApiKey");
        QCOMPARE(apiKey->echoMode(), QLineEdit::Password);
        // The echo mode changes only what is drawn; text() still returns the real key, so the box
        // can load and save it unmasked.
        QCOMPARE(apiKey->text(), QString("key-1"));
        QCOMPARE(static_cast<TDetailsEditFrame *>(frame.get())->LabelOf(apiKey)->text(), QString("Api key:"));
        apiKey->setText("key-2");
        frame->Save();
        QCOMPARE(action->property("ApiKey").toString(), QString("key-2"));
        QCOMPARE(action->property("Address").toString(), QString("http://127.0.0.1:9/own"));
    }

    void receivingBindings()
    {
        TJuxScriptAction *action = AddAction(*script, "TFerndalWebServiceAction", "Receiving1");
        // Set through the enum's name, so the test does not depend on its number. The list shows
        // another text for it: fwsfSetArrived appears as set_order_to_arrived.
        action->setProperty("FunctionToCall", EnumValue(action, "FunctionToCall", "fwsfSetArrived"));
        action->setProperty("Parameters", "<Parameters><Order>%No%</Order></Parameters>");
        action->setProperty("Url", "http://127.0.0.1:9/arrival");
        action->setProperty("UserName", "anna");
        action->setProperty("Password", "pw-1");
        // Stored as a list of lines but edited as one text: the two lines have to appear joined by
        // a line break, and the single line typed below has to come back as a list of one.
        action->setProperty("MockupResponse", QStringList{"<Answer>", "</Answer>"});
        auto frame = OpenEditor(action);
        auto *function = frame->findChild<QComboBox *>("eAction");
        QCOMPARE(Items(function), FerndalFunctions);
        QCOMPARE(function->currentText(), QString("set_order_to_arrived"));
        QCOMPARE(frame->findChild<QLineEdit *>("eParameters")->text(),
                 QString("<Parameters><Order>%No%</Order></Parameters>"));
        QCOMPARE(frame->findChild<QLineEdit *>("eUrl")->text(), QString("http://127.0.0.1:9/arrival"));
        QCOMPARE(frame->findChild<QLineEdit *>("eUserName")->text(), QString("anna"));
        auto *password = frame->findChild<QLineEdit *>("ePassword");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->text(), QString("pw-1"));
        auto *mockup = frame->findChild<CodeEditor *>("eMockupResponse");
        QCOMPARE(mockup->Text(), QString("<Answer>\n</Answer>"));
        QCOMPARE(mockup->Highlighting(), CodeEditor::Xml);
        QCOMPARE(frame->PageControl1->tabText(2), QString("Mockup"));

        // The fifth entry, which has to be saved as fwsfQtyOnHand. It is checked by the enum's
        // name, so a list and an enum in different orders would fail here.
        function->setCurrentIndex(4);
        password->setText("pw-2");
        mockup->SetText("<Other/>");
        frame->Save();
        QVERIFY(HoldsValue(action, "FunctionToCall", "fwsfQtyOnHand"));
        QCOMPARE(action->property("Password").toString(), QString("pw-2"));
        QCOMPARE(action->property("MockupResponse").toStringList(), QStringList{"<Other/>"});
    }

private:
    std::unique_ptr<TJuxtornScript> script;
};

QTEST_MAIN(TestServiceFunctionEditors)
#include "test_ServiceFunctionEditors.moc"
