/*
 * Tests the dialog that picks an action property or builds an expression, along with the static
 * helpers behind its texts and filters. Selection type 1 is used for picking from the property
 * tree, and 2 for the expression page with its function tree. Tests that create the form
 * themselves hand it the script or environment first, then the selection type, and show it last.
 * SelectExpression is tested as a caller uses it, with a callback pressing the buttons of the
 * modal window, and its results are read from the reference arguments.
 */
#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNFunction.h"
#include "core/files/IniUtils.h"
#include "core/gui/CodeEditor.h"
#include "core/script/TJuxtornScript.h"
#include "designer/DesignerSettings.h"
#include "designer/DesignerUtils.h"
#include "designer/TSelectForm.h"

#include "tests/designer/DesignerTestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Fills in only the descriptive texts and attaches no calculating class, which is enough for
// formatting a signature but not for evaluating anything.
TRPNFunctionClass function(const QString &name, const QString &types, const QString &names = {},
                           const QString &description = {}, const QString &group = {})
{
    TRPNFunctionClass f;
    f.FunctionName = name;
    f.ParamTypes = types;
    f.ParamNames = names;
    f.Description = description;
    f.Group = group;
    return f;
}

// Reads the first column of the top-level nodes in tree order, so the result can be compared for
// order as well as content.
QStringList topTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        texts.append(tree->topLevelItem(row)->text(0));
    return texts;
}

// Looks at direct children only, with an exact, case-sensitive match. Null means not found, and
// tests use it to prove that a node is absent.
QTreeWidgetItem *childNamed(QTreeWidgetItem *parent, const QString &text)
{
    for (int row = 0; row < parent->childCount(); ++row) {
        if (parent->child(row)->text(0) == text)
            return parent->child(row);
    }
    return nullptr;
}

// An environment with the standard functions and one of an own group.
class OwnEnvironment : public TqzExprEnvironment
{
public:
    OwnEnvironment()
    {
        RegisterFunctions(*this, false);
        // The class is passed as a template argument, and its static members supply the name,
        // parameter types and group that the tree shows.
        TRPNFunctionClass own = TRPNFunctionClass::Of<OwnFunction>();
        RegisterFunction(own);
    }

private:
    struct OwnFunction : TRPNFunction
    {
        using TRPNFunction::TRPNFunction;
        static QString FunctionName() { return QStringLiteral("OWNFN"); }
        static QString ParamTypes() { return QStringLiteral("N"); }
        static QString Group() { return QStringLiteral("Own group"); }
        // Gives its one parameter back unchanged. The tests only list this function and do not
        // evaluate it.
        void Calc(Variant &Result) override { Result = Params.at(0); }
    };
};

} // namespace

class TestSelectForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the test actions are registered by the time
    // scripts are built from them.
    void initTestCase() { RegisterScriptTestActions(); }

    void signatures_data()
    {
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("described");
        // Each letter stands for one parameter: N becomes "number" and S "string", joined by
        // semicolons. Without a description the long form equals the short one, with no dangling
        // dash.
        QTest::newRow("number and string") << "NS" << "" << "" << "F(number;string)" << "F(number;string)";
        QTest::newRow("no parameters") << "" << "" << "" << "F()" << "F()";
        // A, B, D, N and S have words of their own, while V and x both fall back to "unknown".
        QTest::newRow("every type word") << "ABDNSVx" << "" << ""
                                         << "F(data;bool;date;number;string;unknown;unknown)"
                                         << "F(data;bool;date;number;string;unknown;unknown)";
        // Given names are shown exactly as written, including the space after the semicolon, and
        // the types are then ignored. The description follows " - " only in the long form.
        QTest::newRow("names win over types") << "NS" << "Amount; Text" << "Joins"
                                              << "F(Amount; Text)" << "F(Amount; Text) - Joins";
    }

    void signatures()
    {
        QFETCH(QString, types);
        QFETCH(QString, names);
        QFETCH(QString, description);
        QFETCH(QString, shown);
        QFETCH(QString, described);
        const TRPNFunctionClass f = function("F", types, names, description);
        QCOMPARE(TSelectForm::FunctionSignature(f, false), shown);
        QCOMPARE(TSelectForm::FunctionSignature(f, true), described);
    }

    void userPropertiesLeaveOutNameAndTag()
    {
        for (const char *name : {"Name", "name", "TAG", "Tag"})
            QVERIFY2(!IsUserProperty(QString::fromLatin1(name)), name);
        // The whole name has to match, so "Names" and "Tagged" pass although they begin with a
        // reserved word. An empty name counts as a user property too.
        for (const char *name : {"Text", "Names", "Tagged", ""})
            QVERIFY2(IsUserProperty(QString::fromLatin1(name)), name);
    }

    void functionTreeHasTheStandardGroupsFirst()
    {
        OwnEnvironment environment;
        TSelectForm form;
        form.SetEnvironment(&environment);
        form.SetSelectionType(2);
        form.show();
        // The five standard groups first, then the others as functions name
        // them; a group no function of the library has comes last.
        const QStringList groups = topTexts(form.FunctionTree());
        QCOMPARE(groups.mid(0, 5), QStringList({"Math", "String", "Date & Time", "Convert", "Logical"}));
        QCOMPARE(groups.last(), QString("Own group"));
        QTreeWidgetItem *own = form.FunctionTree()->topLevelItem(int(groups.size()) - 1);
        QCOMPARE(own->childCount(), 1);
        form.FunctionTree()->setCurrentItem(own->child(0));
        // The label is made from the registered types: the single N of this function becomes
        // "number".
        QCOMPARE(form.DescriptionLabel()->text(), QString("OWNFN(number)"));
        // A group node selected: no description, OK off.
        form.FunctionTree()->setCurrentItem(own);
        QCOMPARE(form.DescriptionLabel()->text(), QString());
        QVERIFY(!form.OkButton()->isEnabled());
    }

    void propertyPathOfANestedAction()
    {
        TJuxtornScript script;
        auto *loop = new TRunTestLoop(&script);
        loop->setObjectName("Loop1");
        script.Add(loop);
        auto *log = new TRunTestLog(&script);
        log->setObjectName("Log1");
        // The log sits inside the loop rather than directly in the script, so its path needs both
        // object names.
        loop->Add(log);

        TSelectForm form;
        form.SetScript(&script);
        form.SetSelectionType(1);
        form.show();
        // 0 reports the property page. The expression test below gets 1 for the other page.
        QCOMPARE(form.GetSelectType(), 0);
        QTreeWidgetItem *loopNode = form.PropertyTree()->topLevelItem(0);
        QCOMPARE(loopNode->text(0), QString("Loop1"));
        QTreeWidgetItem *logNode = childNamed(loopNode, "Log1");
        QVERIFY(logNode);
        QVERIFY(!childNamed(logNode, "Name"));
        QVERIFY(!childNamed(logNode, "Tag"));
        // Properties sorted by name, the child actions after them.
        QCOMPARE(logNode->child(0)->text(0), QString("Advance"));
        QCOMPARE(loopNode->child(loopNode->childCount() - 1), logNode);
        QVERIFY(!form.OkButton()->isEnabled());
        form.PropertyTree()->setCurrentItem(childNamed(logNode, "Text"));
        QVERIFY(form.OkButton()->isEnabled());
        // The path runs from the outermost action down to the property, joined by dots and wrapped
        // in square brackets.
        QCOMPARE(form.SelectedPropertyPath(), QString("[Loop1.Log1.Text]"));
        // An action without a property is no valid choice, so OK goes off again.
        form.PropertyTree()->setCurrentItem(loopNode);
        QVERIFY(!form.OkButton()->isEnabled());
    }

    void kindTwoReturnsTheTextWithoutAFunction()
    {
        DesignerTestBed bed;
        TJuxtornScript script;
        QString text = "1 + 2";
        int selectType = -1;
        WhenModalShows([](QWidget *modal) {
            auto *form = qobject_cast<TSelectForm *>(modal);
            // A failing QCOMPARE or QVERIFY returns from this lambda only. The guard then rejects
            // the dialog, without which SelectExpression would wait for ever.
            auto closeOnFailure = qScopeGuard([&] { form->reject(); });
            QCOMPARE(form->windowTitle(), QString("Define expression"));
            QVERIFY(!form->Pages()->isTabVisible(0));
            QVERIFY(form->Pages()->isTabVisible(1));
            QVERIFY(form->FunctionTree()->selectedItems().isEmpty());
            form->Expression()->SetText("1 + 2 + 3");
            QVERIFY(form->OkButton()->isEnabled());
            // The guard has to be released before the click, or its reject() would run after OK
            // and could turn the accepted result into a cancelled one.
            closeOnFailure.dismiss();
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        });
        QVERIFY(SelectExpression(2, text, selectType, script.GetExprEnvironment(), &script));
        QCOMPARE(text, QString("1 + 2 + 3"));
        // 1 stands for the expression page, matching the tab left visible above.
        QCOMPARE(selectType, 1);
        // The window's place is kept under its own key.
        QVERIFY(!IniReadString(DesignerSettings().FileName(), "FormPlacement", "SelectForm", "").isEmpty());

        // Cancelled: false, and the text is given back empty.
        text = "1";
        WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QVERIFY(!SelectExpression(2, text, selectType, script.GetExprEnvironment(), &script));
        QCOMPARE(text, QString());
    }

    void testShowsTheValueOrTheErrorInRed()
    {
        DesignerTestBed bed;
        TJuxtornScript script;
        auto *value = new TRunTestValue(&script);
        value->setObjectName("Value1");
        script.Add(value);
        TSelectForm form;
        form.SetScript(&script);
        form.SetEnvironment(script.GetExprEnvironment());
        form.SetSelectionType(2);
        form.show();
        // Set after the form is already showing, so the expected result depends on the value being
        // read when Test is clicked.
        value->Value = Variant(QStringLiteral("x"));
        // Action values are variables through the script's hook.
        form.SetExpressionText("UPPER('ab') + Value1.Value");
        QTest::mouseClick(form.findChild<QPushButton *>("btnTest"), Qt::LeftButton);
        // UPPER gives "AB", and the plus sign joins it to the action's "x".
        QCOMPARE(form.ResultLabel()->text(), QString("ABx"));
        QVERIFY(form.ResultLabel()->palette().color(QPalette::WindowText) != QColor(Qt::red));

        // The missing right operand makes evaluation fail. The message lands in the same label,
        // and the form stays open.
        form.SetExpressionText("1 +");
        QTest::mouseClick(form.findChild<QPushButton *>("btnTest"), Qt::LeftButton);
        QVERIFY(!form.ResultLabel()->text().isEmpty());
        QCOMPARE(form.ResultLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(form.isVisible());

        // Double-clicking a function puts its signature into the box.
        form.SetExpressionText("");
        QTreeWidgetItem *math = form.FunctionTree()->topLevelItem(0);
        QTreeWidgetItem *abs = childNamed(math, "ABS");
        QVERIFY(abs);
        // An item under a collapsed parent has no visible rectangle. Expanding, scrolling and
        // handling pending events come first, so that the centre taken below is a real spot in the
        // viewport.
        form.FunctionTree()->expandAll();
        form.FunctionTree()->scrollToItem(abs);
        QCoreApplication::processEvents();
        const QPoint centre = form.FunctionTree()->visualItemRect(abs).center();
        QTest::mouseClick(form.FunctionTree()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(form.FunctionTree()->viewport(), Qt::LeftButton, {}, centre);
        // What is inserted is the short signature with its type word, not a ready call: "number"
        // is left for the user to replace.
        QCOMPARE(form.Expression()->Text(), QString("ABS(number)"));
        QVERIFY(form.OkButton()->isEnabled());
    }
};

QTEST_MAIN(TestSelectForm)
#include "test_SelectForm.moc"
