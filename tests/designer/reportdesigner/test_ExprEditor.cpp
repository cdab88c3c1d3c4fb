/*
 * Drives the expression editor window the way a user would and checks what it lists, what it
 * returns and when OK can be pressed. Most tests follow one order: test bed, report fixture, form,
 * FillExprEditorFromReport, any restriction or preselection, and only then show, because the
 * window applies those settings when it appears. Results are read through GetSelectType and Choice
 * for a picked node, or through ExpressionText and ResultLabel for a typed expression. Tests that
 * open a second editor register a handler before the click, since the click does not return until
 * that editor closes.
 */
#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/RPNFunction.h"
#include "designer/reportdesigner/ReportExprEditor.h"
#include "designer/reportdesigner/TExprEditorForm.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrDataset.h"
#include "report/TqzrMemTables.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariable.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"
#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Keeps the order of the tree, so a comparison with a list checks the sorting of the nodes as well
// as their presence.
QStringList TopTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(0));
    return texts;
}

// A null node gives an empty list, so a lookup that found nothing shows up as a failed comparison
// and not as a crash.
QStringList ChildTexts(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts.append(node->child(i)->text(0));
    return texts;
}

// The match is exact, including case, and the first hit wins. Null means no such node; several
// tests go straight on to child(), so they need the node to be there.
QTreeWidgetItem *TopNamed(const QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

// A hidden tab still counts and keeps its index. That is why the visibility of each page is asked
// here, and why a fixed page index stays valid whichever pages are hidden.
QStringList VisiblePages(const TExprEditorForm &form)
{
    QStringList pages;
    for (int i = 0; i < form.Pages()->count(); ++i)
        if (form.Pages()->isTabVisible(i))
            pages.append(form.Pages()->tabText(i));
    return pages;
}

// A dataset whose node shows only its own name; its children come when the
// node is expanded, as a dataset with nested data would give them.
class LazyDataset : public TqzrDataset
{
public:
    using TqzrDataset::TqzrDataset;
    // Each call appends another "Lines" child and raises the counter, so a second request for the
    // same node would be seen both in the tree and in the count.
    void TreeExpanding(DataTreeNode &Node) override
    {
        ++Expansions;
        Node.Children.push_back(DataTreeNode{QStringLiteral("Lines"), 1, {}});
    }
    // Counts the requests for children over the life of the dataset, across all the forms filled
    // from the same report.
    int Expansions = 0;
};

// A report with a memory table Customers (Name, City), a variable without
// category and one in "Totals".
struct ReportFixture
{
    // The values set here are the ones the tests calculate with: Title holds "Sales" and Rate
    // holds 21, so "Rate * 2" must show 42.
    ReportFixture()
    {
        TqzrMemTable *table = report.MemTables()->Add();
        table->SetName(QStringLiteral("Customers"));
        table->Fields()->Add(QStringLiteral("Name"), tdtString, 20);
        table->Fields()->Add(QStringLiteral("City"), tdtString, 20);
        // Adding a memory table does not by itself give the report a dataset. This call comes
        // after the fields are defined, so that Customers appears among the data fields with both
        // of them.
        report.UpdateMemTables();
        TqzrVariable *title = report.Variables()->Add();
        title->SetName(QStringLiteral("Title"));
        title->SetDefaultValue(Variant(QStringLiteral("Sales")));
        TqzrVariable *rate = report.Variables()->Add();
        rate->SetName(QStringLiteral("Rate"));
        // The category becomes a top-level node of the variables tree. Title gets none and is
        // expected under "No category".
        rate->SetCategory(QStringLiteral("Totals"));
        rate->SetDefaultValue(Variant(21));
    }

    TqzrReport report;
};

} // namespace

// Every slot builds its own form and, where it needs them, its own bed and report, so no test
// depends on what another one left behind.
class TestExprEditor : public QObject
{
    Q_OBJECT

private slots:
    void thePagesListTheReportsFieldsVariablesControlsAndFunctions()
    {
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        // The controls are handed over one by one with a category; here they do not come from the
        // report.
        form.AddControl(QStringLiteral("Band1: TqzrBand"), QStringLiteral("Bands"));
        form.AddControl(QStringLiteral("Label1: TqzrLabel"), QStringLiteral("Controls"));
        // The category differs from the previous one only in case and must join it: two top nodes
        // are expected below, with both labels under "Controls".
        form.AddControl(QStringLiteral("Label2: TqzrLabel"), QStringLiteral("controls"));
        form.show();

        QCOMPARE(form.windowTitle(), QString("Define expression"));
        QCOMPARE(VisiblePages(form), (QStringList{"DataField", "Variable", "Control", "Functions"}));
        // These are lower bounds, so a style or font that needs more room does not break the test.
        QVERIFY(form.minimumWidth() >= 420 && form.minimumHeight() >= 496);

        QTreeWidgetItem *customers = TopNamed(form.DataFieldsTree(), "Customers");
        QVERIFY(customers);
        // The expand arrow is shown whether or not the node has children yet, because a dataset
        // may deliver them only when its node is opened.
        QCOMPARE(customers->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(ChildTexts(customers), (QStringList{"Name", "City"}));

        QCOMPARE(TopTexts(form.VariablesTree()), (QStringList{"No category", "Totals"}));
        QCOMPARE(ChildTexts(form.VariablesTree()->topLevelItem(0)), QStringList{"Title"});
        // Tree items are not QObjects, so qobject_cast cannot be used here. The cast also proves
        // that the node is of the type that carries the variable's value.
        auto *rate = dynamic_cast<TVariableNode *>(form.VariablesTree()->topLevelItem(1)->child(0));
        QVERIFY(rate);
        QCOMPARE(rate->text(0), QString("Rate"));
        QCOMPARE(rate->Value.toText(), QString("21"));
        QVERIFY(form.VariablesTree()->topLevelItem(1)->isExpanded());

        QCOMPARE(TopTexts(form.ControlsTree()), (QStringList{"Bands", "Controls"}));
        QCOMPARE(ChildTexts(form.ControlsTree()->topLevelItem(1)),
                 (QStringList{"Label1: TqzrLabel", "Label2: TqzrLabel"}));

        // The standard groups first, in their order; then the others as the
        // function list (sorted by name) meets them.
        const QStringList groups = TopTexts(form.FunctionsTree());
        // Only the first five groups have a fixed order. Later groups are looked up by name, so a
        // new function group does not disturb this test.
        QCOMPARE(groups.mid(0, 5), (QStringList{"Math", "String", "Date & Time", "Convert", "Logical"}));
        QTreeWidgetItem *reportGroup = TopNamed(form.FunctionsTree(), "Report");
        QVERIFY(reportGroup);
        QCOMPARE(ChildTexts(reportGroup), (QStringList{"PAGENUMBER", "VARVALUE"}));
        // The functions are summed over all groups and compared with the environment's list, so
        // one that is left out or listed twice changes the total.
        int functions = 0;
        for (int i = 0; i < form.FunctionsTree()->topLevelItemCount(); ++i)
            functions += form.FunctionsTree()->topLevelItem(i)->childCount();
        QCOMPARE(functions, int(fixture.report.ExprEnvironment()->FunctionList().size()));
    }

    void okWaitsForANodeBelowTheTopLevel()
    {
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        // Restricts the window to one kind of choice. It is set before show, and just the matching
        // page stays visible.
        form.SetSelectionType(ctVariable);
        form.show();
        QCOMPARE(VisiblePages(form), QStringList{"Variable"});
        QCOMPARE(form.GetSelectType(), ctVariable);
        QVERIFY(!form.OkButton()->isEnabled());
        // Row 1 is the category "Totals". A category is a heading and not a choice, so OK stays
        // off until its child is current.
        form.VariablesTree()->setCurrentItem(form.VariablesTree()->topLevelItem(1));
        QVERIFY(!form.OkButton()->isEnabled());
        form.VariablesTree()->setCurrentItem(form.VariablesTree()->topLevelItem(1)->child(0));
        QVERIFY(form.OkButton()->isEnabled());
        QCOMPARE(form.Choice(), QString("Rate"));
        // Going back to a heading must switch OK off again; it is not enough that a valid node was
        // chosen once.
        form.VariablesTree()->setCurrentItem(form.VariablesTree()->topLevelItem(0));
        QVERIFY(!form.OkButton()->isEnabled());
    }

    void anEditOfTheExpressionEnablesOkAndAPageChangeReevaluates()
    {
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        form.show();
        // Index 3 is the Functions page, following the order DataField, Variable, Control,
        // Functions.
        form.Pages()->setCurrentIndex(3);
        QVERIFY(!form.OkButton()->isEnabled());
        // Sent as key events and not set as text, so the box reacts as it does to a user's typing.
        // No function node is selected, and the typed text itself becomes the choice.
        QTest::keyClicks(form.ExpressionBox(), "1+1");
        QVERIFY(form.OkButton()->isEnabled());
        QCOMPARE(form.GetSelectType(), ctFunction);
        QCOMPARE(form.Choice(), QString("1+1"));
        // The data field page has no current field, so OK goes off although an expression was
        // typed on the other page.
        form.Pages()->setCurrentIndex(0);
        QVERIFY(!form.OkButton()->isEnabled());
    }

    void aDataFieldIsChosenAsItsBracketedPath()
    {
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        form.show();
        QTreeWidgetItem *name = TopNamed(form.DataFieldsTree(), "Customers")->child(0);
        form.DataFieldsTree()->setCurrentItem(name);
        QVERIFY(form.OkButton()->isEnabled());
        QCOMPARE(form.GetSelectType(), ctDataField);
        // The choice is built from the dataset node and the field node, joined by a dot and put in
        // brackets, which is the form an expression uses for a field.
        QCOMPARE(form.Choice(), QString("[Customers.Name]"));

        // A double click on a chosen node closes with OK.
        QSignalSpy accepted(&form, &QDialog::accepted);
        // Qt signals are public, so the double click can be raised directly without working out
        // where the item is painted. One accepted signal means the dialog closed with OK exactly
        // once.
        emit form.DataFieldsTree()->itemDoubleClicked(name, 0);
        QCOMPARE(accepted.count(), 1);
    }

    void showSelectsTheNodesToPreselect()
    {
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        form.AddControl(QStringLiteral("Label1: TqzrLabel"), QStringLiteral("Controls"));
        // The three names differ in case from the nodes they should find. They are set before
        // show, which is when the preselection takes place.
        form.Dataset = QStringLiteral("customers");
        form.Variable = QStringLiteral("RATE");
        form.Control = QStringLiteral("label1: tqzrlabel");
        form.show();
        QTreeWidgetItem *customers = TopNamed(form.DataFieldsTree(), "Customers");
        // With only a dataset name given, the dataset node itself becomes current and is opened;
        // no field below it is picked.
        QCOMPARE(form.DataFieldsTree()->currentItem(), customers);
        QVERIFY(customers->isExpanded());
        QCOMPARE(form.VariablesTree()->currentItem()->text(0), QString("Rate"));
        QCOMPARE(form.ControlsTree()->currentItem()->text(0), QString("Label1: TqzrLabel"));
        // The flag must be down once the window is shown.
        QVERIFY(!form.AutoExpand);

        TExprEditorForm byField;
        FillExprEditorFromReport(byField, fixture.report);
        // Only the part before the dot counts: "city.whatever" is looked up as "city" and finds
        // the field City, again ignoring case.
        byField.DataField = QStringLiteral("city.whatever");
        byField.show();
        QCOMPARE(byField.DataFieldsTree()->currentItem()->text(0), QString("City"));
    }

    void expandingADatasetNodeAsksItsDatasetForChildren()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        // Kept in a variable because its counter is read after each form has worked with the
        // report.
        auto *orders = new LazyDataset(&report);
        orders->setObjectName(QStringLiteral("Orders"));
        report.AddDataset(orders);
        TExprEditorForm form;
        FillExprEditorFromReport(form, report);
        form.show();
        QTreeWidgetItem *node = TopNamed(form.DataFieldsTree(), "Orders");
        QVERIFY(node);
        // Before the first expansion the dataset has not been asked, so the node is empty although
        // it can be opened.
        QCOMPARE(node->childCount(), 0);
        node->setExpanded(true);
        // One expansion gives one request, and the child added to the DataTreeNode turns up as a
        // tree item.
        QCOMPARE(orders->Expansions, 1);
        QCOMPARE(ChildTexts(node), QStringList{"Lines"});

        // The window's own expansion does not ask.
        TExprEditorForm preselected;
        FillExprEditorFromReport(preselected, report);
        preselected.Dataset = QStringLiteral("Orders");
        preselected.show();
        // The same dataset serves both forms, so the count of 1 comes from the first one;
        // preselecting and opening the node in the second added nothing.
        QCOMPARE(orders->Expansions, 1);
    }

    void functionSignatures_data()
    {
        // Qt Test runs functionSignatures once for each row added here. The signature column is
        // the text without the description, the help column the text with it.
        QTest::addColumn<QString>("paramTypes");
        QTest::addColumn<QString>("paramNames");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("help");
        // Without parameter names each type letter is turned into a word, N into number and S into
        // string, joined by a semicolon without a space. An empty description leaves out the dash
        // as well.
        QTest::newRow("type letters") << "NS" << "" << "" << "F(number;string)" << "F(number;string)";
        // Gives each letter in turn with its word, from A as data to V as any; X comes out as
        // "unknown" and does not fail.
        QTest::newRow("every letter") << "ABDNSVX" << "" << ""
                                      << "F(data;bool;date;number;string;any;unknown)"
                                      << "F(data;bool;date;number;string;any;unknown)";
        // When names are given the type letters are ignored and the names are taken as written,
        // including the space after the semicolon.
        QTest::newRow("names win") << "NS" << "Value; Text" << "Joins" << "F(Value; Text)"
                                   << "F(Value; Text) - Joins";
        QTest::newRow("no parameters") << "" << "" << "Now" << "F()" << "F() - Now";
    }

    void functionSignatures()
    {
        QFETCH(QString, paramTypes);
        QFETCH(QString, paramNames);
        QFETCH(QString, description);
        QFETCH(QString, signature);
        QFETCH(QString, help);
        // The members are filled by position: name, type letters, group, parameter names,
        // description. The last one can be null because only the text is built and the function is
        // not run.
        TRPNFunctionClass function{"F", paramTypes, "Math", paramNames, description, nullptr};
        QCOMPARE(TExprEditorForm::FunctionSignature(function, false), signature);
        QCOMPARE(TExprEditorForm::FunctionSignature(function, true), help);
    }

    void selectingAFunctionShowsItsHelpAndADoubleClickInsertsIt()
    {
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        form.show();
        form.Pages()->setCurrentIndex(3);
        // The Report group holds PAGENUMBER and then VARVALUE, so child 1 is VARVALUE.
        QTreeWidgetItem *varValue = TopNamed(form.FunctionsTree(), "Report")->child(1);
        const TRPNFunctionClass *function = fixture.report.ExprEnvironment()->FindFunctionClass("VARVALUE");
        form.FunctionsTree()->setCurrentItem(varValue);
        QCOMPARE(form.DescriptionLabel()->text(), TExprEditorForm::FunctionSignature(*function, true));
        form.SetExpressionText(QStringLiteral("1 + "));
        emit form.FunctionsTree()->itemDoubleClicked(varValue, 0);
        // The text goes in after "1 + ", and it is the signature without the description. The
        // label shows the longer form, which would not be a usable expression.
        QCOMPARE(form.ExpressionText(), "1 + " + TExprEditorForm::FunctionSignature(*function, false));
    }

    void testShowsTheValueOrTheError_data()
    {
        // For a failing row, "shown" is a part of the message that must appear; left empty, it
        // asks only for some message, whatever its wording.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("failed");
        QTest::newRow("arithmetic") << "1 + 2" << "3" << false;
        // The name is used without brackets and takes its value from the variables given to the
        // editor: 21 * 2 is 42.
        QTest::newRow("variable node") << "Rate * 2" << "42" << false;
        QTest::newRow("function") << "UPPER(Title)" << "SALES" << false;
        QTest::newRow("missing operand") << "1 +" << "" << true;
        QTest::newRow("unknown dataset") << "[Nowhere.Name]" << "Can't find dataset with name Nowhere." << true;
    }

    void testShowsTheValueOrTheError()
    {
        QFETCH(QString, expression);
        QFETCH(QString, shown);
        QFETCH(bool, failed);
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        form.show();
        form.SetExpressionText(expression);
        // The button is found by its object name, so renaming it in the form breaks this test.
        QTest::mouseClick(form.findChild<QPushButton *>("btnTest"), Qt::LeftButton);
        // The colour is the only thing that tells an error from a result in the label, so it is
        // checked in both cases: red for a failure, the application's normal text colour
        // otherwise.
        const QColor colour = form.ResultLabel()->palette().color(QPalette::WindowText);
        if (failed) {
            QCOMPARE(colour, QColor(Qt::red));
            QVERIFY(!form.ResultLabel()->text().isEmpty());
            if (!shown.isEmpty())
                QVERIFY2(form.ResultLabel()->text().contains(shown), qPrintable(form.ResultLabel()->text()));
        } else {
            QCOMPARE(form.ResultLabel()->text(), shown);
            QCOMPARE(colour, QApplication::palette().color(QPalette::WindowText));
        }
        // Errors of the expression belong in the label. No message may have been raised, even for
        // the rows that fail.
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void theDataFieldButtonPicksInARestrictedSecondEditor()
    {
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        form.show();
        form.SetExpressionText(QStringLiteral("UPPER()"));
        // "UPPER(" is six characters long, so position 6 lies between the brackets and the picked
        // field must land there.
        form.ExpressionBox()->setCursorPosition(6);
        QStringList pages;
        QStringList categories;
        // Registered before the click, because the click blocks while the second editor is open.
        // The locals captured by reference live until then.
        WhenModalShows([&](QWidget *modal) {
            auto *second = qobject_cast<TExprEditorForm *>(modal);
            // Inside the lambda a failed check leaves only the lambda and not the test. The
            // findings are therefore stored and compared after the click has returned.
            QVERIFY(second);
            pages = VisiblePages(*second);
            categories = TopTexts(second->VariablesTree());
            QTreeWidgetItem *city = TopNamed(second->DataFieldsTree(), "Customers")->child(1);
            second->DataFieldsTree()->setCurrentItem(city);
            second->OkButton()->click();
        });
        QTest::mouseClick(form.findChild<QPushButton *>("btnDataField"), Qt::LeftButton);
        QCOMPARE(pages, QStringList{"DataField"});
        // The variables are passed on to the second editor although its variable page is hidden,
        // so restricting the pages does not reduce what it is filled with.
        QCOMPARE(categories, (QStringList{"No category", "Totals"}));
        QCOMPARE(form.ExpressionText(), QString("UPPER([Customers.City])"));
    }

    void theVariableButtonInsertsTheVariableName()
    {
        ReportDesignerTestBed bed;
        ReportFixture fixture;
        TExprEditorForm form;
        FillExprEditorFromReport(form, fixture.report);
        form.show();
        // Holds the value found in the second editor, to show that variables are passed on with
        // their values and not by name alone.
        Variant copied;
        WhenModalShows([&](QWidget *modal) {
            auto *second = qobject_cast<TExprEditorForm *>(modal);
            QTreeWidgetItem *rate = TopNamed(second->VariablesTree(), "Totals")->child(0);
            copied = dynamic_cast<TVariableNode *>(rate)->Value;
            second->VariablesTree()->setCurrentItem(rate);
            // The double click both chooses and accepts, so the OK button of the second editor is
            // not needed here.
            emit second->VariablesTree()->itemDoubleClicked(rate, 0);
        });
        QTest::mouseClick(form.findChild<QPushButton *>("btnVariable"), Qt::LeftButton);
        // A variable goes in as its bare name; brackets are used for data fields only.
        QCOMPARE(form.ExpressionText(), QString("Rate"));
        QCOMPARE(copied.toText(), QString("21"));
    }

    void aVariableWithoutCategoryGoesUnderTheFirstNode()
    {
        TExprEditorForm form;
        // Creates the fixed first node before any variable is added. No report is involved here,
        // so the grouping is tested on its own.
        form.AutoNodes();
        form.AddVariable(QStringLiteral("A"), QString(), Variant(1));
        // The category text equals the caption of the first node except for case, so B joins A
        // there and no second heading appears.
        form.AddVariable(QStringLiteral("B"), QStringLiteral("no CATEGORY"), Variant(2));
        form.AddVariable(QStringLiteral("C"), QStringLiteral("Other"), Variant(3));
        QCOMPARE(TopTexts(form.VariablesTree()), (QStringList{"No category", "Other"}));
        QCOMPARE(ChildTexts(form.VariablesTree()->topLevelItem(0)), (QStringList{"A", "B"}));
    }

    void setPositionKeepsTheWindowOnTheScreen()
    {
        TExprEditorForm form;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Asks for a place so close to the lower right corner that the window cannot fit. The form
        // has to move back to the left and up until its whole frame is on the screen.
        form.SetPosition(screen.right() - 5, screen.bottom() - 3);
        QVERIFY(form.frameGeometry().right() <= screen.right());
        QVERIFY(form.frameGeometry().bottom() <= screen.bottom());
        // The way back goes in steps of 10 pixels, so the distance from the requested place must
        // be a multiple of 10. If 794 was asked for, 784 or 594 may result, but not 590.
        QCOMPARE((screen.right() - 5 - form.x()) % 10, 0);
        QCOMPARE((screen.bottom() - 3 - form.y()) % 10, 0);
        form.SetPosition(10, 20);
        // A place where the window fits is taken exactly, without any rounding to tens.
        QCOMPARE(form.pos(), QPoint(10, 20));
    }
};

// Creates the application object the widgets need and runs the slots. The moc include below is
// needed because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestExprEditor)
#include "test_ExprEditor.moc"
