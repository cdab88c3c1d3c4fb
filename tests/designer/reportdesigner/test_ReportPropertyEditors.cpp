/*
 * Checks which property editor each report property gets and what that editor does when it is run.
 * A session builds a report with tables, variables and a layout, opens the designer window on it
 * and hands out editors set up the way the inspector does it. Edit blocks while a dialog is open,
 * so a test first queues an action that reads and operates the dialog, then calls Edit, then
 * compares what was collected. Event editors show no dialog: they write a procedure into the
 * designer's code editor or move the caret to an existing one.
 */
#include "core/gui/CodeEditor.h"
#include "designer/formdesign/PropertyEditorRegistry.h"
#include "designer/formdesign/TStringsEditorForm.h"
#include "designer/propertygrid/ObjectPropertiesPanel.h"
#include "designer/propertygrid/TPropertyGrid.h"
#include "designer/reportdesigner/EventHandlerCode.h"
#include "designer/reportdesigner/EventProcedures.h"
#include "designer/reportdesigner/RegisterReportPropertyEditors.h"
#include "designer/reportdesigner/ReportCodeEdit.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TOnPrintProperty.h"
#include "designer/reportdesigner/TExprEditorForm.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "platform/richtext/RtfReader.h"
#include "report/TqzrBand.h"
#include "report/TqzrBarcode.h"
#include "report/TqzrCustomPicture.h"
#include "report/TqzrCustomRich.h"
#include "report/TqzrDBText.h"
#include "report/TqzrExprLabel.h"
#include "report/TqzrForm.h"
#include "report/TqzrGraph.h"
#include "report/TqzrGraphSerie.h"
#include "report/TqzrGraphSeries.h"
#include "report/TqzrLabel.h"
#include "report/TqzrMemTables.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"
#include "report/TqzrVarLabel.h"
#include "report/TqzrVariable.h"
#include "report/TqzrVariables.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"
#include "tests/support/ModalDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTreeWidget>

#include <memory>

namespace {

// Looks at direct children only and returns the first whose text in column 0 matches exactly. A
// null parent gives null, so calls can be nested: if "Totals" is missing, the search for "Rate"
// below it also ends in null instead of a crash.
QTreeWidgetItem *NodeNamed(const QTreeWidgetItem *parent, const QString &text)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

// Texts of the direct children in tree order; a null node gives an empty list, which then fails
// the comparison in the test.
QStringList ChildTexts(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts.append(node->child(i)->text(0));
    return texts;
}

// The designer window on a report with two memory tables (Customers with
// Name and City, Orders with Number and Total), two variables and a band
// holding a data text, a variable label, an expression label, a picture and
// a rich text.
struct EditorSession
{
    EditorSession()
    {
        // Runs for every session in the same process, so registering again must leave the lookups
        // with the same editor classes.
        RegisterReportPropertyEditors();
        AddTable(QStringLiteral("Customers"), {QStringLiteral("Name"), QStringLiteral("City")});
        AddTable(QStringLiteral("Orders"), {QStringLiteral("Number"), QStringLiteral("Total")});
        // Called after both tables and their fields are in place, so that the report's datasets
        // include them; one test counts exactly two.
        report.UpdateMemTables();
        AddVariable(QStringLiteral("Title"), QString());
        // Title has no category and Rate has one, which gives the variable picker a node of each
        // kind.
        AddVariable(QStringLiteral("Rate"), QStringLiteral("Totals"));
        report.SetPage(PageLayout(QStringLiteral(
            "    object Band1: TqzrBand\n      Top = 0\n      MMHeight = 200\n"
            "      object DBText1: TqzrDBText\n        MMWidth = 300\n        MMHeight = 50\n      end\n"
            "      object VarLabel1: TqzrVarLabel\n        MMTop = 60\n        MMWidth = 300\n        MMHeight = 50\n"
            "        Variable = 'Title'\n      end\n"
            "      object ExprLabel1: TqzrExprLabel\n        MMTop = 120\n        MMWidth = 300\n"
            "        MMHeight = 50\n        Expression = '1 + 1'\n      end\n"
            "      object Picture1: TqzrPicture\n        MMLeft = 400\n        MMWidth = 100\n        MMHeight = 100\n"
            "      end\n"
            "      object Rich1: TqzrRich\n        MMLeft = 600\n        MMWidth = 300\n        MMHeight = 100\n"
            "      end\n"
            "      object qzrLabel1: TqzrLabel\n        MMLeft = 1000\n        MMWidth = 300\n        MMHeight = 50\n"
            "        Caption = 'Hello'\n      end\n    end\n")));
        designer.SetReport(&report);
        form = std::make_unique<TqzrDesignForm>(&designer);
        form->show();
        // Clears the flag last, after loading the layout and showing the window, so that a later
        // IsModified answers for the test's own edit alone.
        designer.SetIsModified(false);
    }

    // Every field is a string, even Number and Total, because the tests use the names of the
    // fields and never their values.
    void AddTable(const QString &name, const QStringList &fields)
    {
        TqzrMemTable *table = report.MemTables()->Add();
        table->SetName(name);
        for (const QString &field : fields)
            table->Fields()->Add(field, tdtString, 20);
    }

    void AddVariable(const QString &name, const QString &category)
    {
        TqzrVariable *variable = report.Variables()->Add();
        variable->SetName(name);
        variable->SetCategory(category);
    }

    // Null if no child of the design form has both this name and this type, so a wrong type in a
    // test looks the same as a missing object.
    template<class Component>
    Component *Find(const QString &name) const
    {
        return designer.DesignForm()->findChild<Component *>(name);
    }

    // The editor the registry gives the object's property, set up for the
    // designer as the object inspector sets it up.
    std::unique_ptr<TPropertyEditor> EditorOf(QObject *object, const char *property)
    {
        // Null covers two failures: the object has no property of this name, or the registry has
        // no class for it. Both are checked before anything is created.
        const int index = object->metaObject()->indexOfProperty(property);
        if (index < 0)
            return nullptr;
        const QMetaProperty info = object->metaObject()->property(index);
        const TPropertyEditorClass *editorClass = FindPropertyEditorClass(info, object);
        if (!editorClass)
            return nullptr;
        std::unique_ptr<TPropertyEditor> editor = editorClass->Create(&designer, 1);
        // The entry is bound first, so that Initialize runs on an editor that already knows its
        // object and property.
        editor->SetPropEntry(0, object, info);
        editor->Initialize();
        return editor;
    }

    // Name of the registered class without creating an editor. The marker for a missing property
    // or class makes a failed comparison readable and cannot equal a real class name.
    QByteArray EditorName(QObject *object, const char *property) const
    {
        const int index = object->metaObject()->indexOfProperty(property);
        const TPropertyEditorClass *editorClass =
            index < 0 ? nullptr : FindPropertyEditorClass(object->metaObject()->property(index), object);
        return editorClass ? editorClass->Name : QByteArray("<none>");
    }

    ::CodeEditor *Code() const { return designer.CodeEditor(); }

    // The order of these members matters: the form is destroyed first and the designer next, while
    // the report both work on still exists.
    ReportDesignerTestBed bed;
    TqzrReport report;
    TqzrReportDesigner designer;
    std::unique_ptr<TqzrDesignForm> form;
};

// The expression editor that the next modal window is; Action runs on it
// from inside its event loop.
void WhenExprEditorShows(std::function<void(TExprEditorForm &)> action)
{
    // The action is moved into the queued callback because this function returns before the dialog
    // opens. A window of another type is closed at once; otherwise Edit would wait on it without
    // end. The action then does not run, and the test fails on the values it left unset.
    WhenModalShows([action = std::move(action)](QWidget *modal) {
        auto *editor = qobject_cast<TExprEditorForm *>(modal);
        if (editor)
            action(*editor);
        else
            modal->close();
    });
}

} // namespace

class TestReportPropertyEditors : public QObject
{
    Q_OBJECT

private slots:
    void theReportsPropertiesGetTheirEditors()
    {
        EditorSession session;
        struct Case
        {
            QObject *object;
            const char *property;
            QByteArray editor;
        };
        auto *band = session.Find<TqzrBand>("Band1");
        auto *page = session.Find<TqzrPage>("qzrPage1");
        // These two stand alone, outside the layout, since the lookup needs just an object and its
        // property. They are declared before the table that holds their addresses and so outlive
        // it.
        TqzrBarcode barcode;
        TqzrGraph graph;
        TqzrGraphSerie *serie = graph.Series()->Add();
        // The rows show that the choice depends on the property and not on its type alone: on the
        // same serie, Values and Labels get the expression editor while Name keeps the plain one.
        // FileName and Background share an editor although they belong to different classes.
        const Case cases[] = {
            {band, "Dataset", "TDatasetProperty"},
            {band, "GroupExpr", "TExpressionProperty"},
            {band, "OnBeforePrint", "TOnPrintProperty"},
            {band, "OnPrinted", "TOnPrintProperty"},
            {session.Find<TqzrDBText>("DBText1"), "Dataset", "TDatasetProperty"},
            {session.Find<TqzrDBText>("DBText1"), "DataField", "TDataFieldProperty"},
            {session.Find<TqzrDBText>("DBText1"), "OnPrint", "TOnPrintProperty"},
            {session.Find<TqzrVarLabel>("VarLabel1"), "Variable", "TVariableProperty"},
            {session.Find<TqzrExprLabel>("ExprLabel1"), "Expression", "TExpressionProperty"},
            {session.Find<TqzrPicture>("Picture1"), "FileName", "TFileNameProperty"},
            {page, "Background", "TFileNameProperty"},
            {page, "OnNewPage", "TOnPrintProperty"},
            {session.Find<TqzrRich>("Rich1"), "Lines", "TqzrRichStringsProperty"},
            {&barcode, "Code", "TExpressionProperty"},
            {serie, "Values", "TExpressionProperty"},
            {serie, "Labels", "TExpressionProperty"},
            {serie, "Name", "TStringProperty"},
            // Other text properties keep the plain editor.
            {session.Find<TqzrLabel>("qzrLabel1"), "Caption", "TStringProperty"},
        };
        for (const Case &c : cases) {
            // Find gives null for a missing element, and EditorName would dereference it; the
            // message names the property whose object was not found.
            QVERIFY2(c.object, c.property);
            QCOMPARE(session.EditorName(c.object, c.property), c.editor);
        }
    }

    void theDatasetListHoldsTheReportsDatasetsInOrder()
    {
        EditorSession session;
        QCOMPARE(session.report.DatasetCount(), 2);
        // The casts give both elements one type, as the braced list needs. Band and data text must
        // offer the same names, in the order the tables were added.
        for (QObject *object : {static_cast<QObject *>(session.Find<TqzrBand>("Band1")),
                                static_cast<QObject *>(session.Find<TqzrDBText>("DBText1"))}) {
            const auto editor = session.EditorOf(object, "Dataset");
            QVERIFY(editor);
            QVERIFY(editor->GetAttributes().testFlag(paValueList));
            QCOMPARE(editor->GetValues(), (QStringList{"Customers", "Orders"}));
        }
    }

    void pickingAFieldSetsTheFieldAndItsDataset()
    {
        EditorSession session;
        auto *text = session.Find<TqzrDBText>("DBText1");
        const auto editor = session.EditorOf(text, "DataField");
        QVERIFY(editor->GetAttributes().testFlag(paDialog));
        QStringList shownTables;
        QStringList shownFields;
        bool okEnabled = false;
        // The lambda just collects values, and the comparisons follow after Edit. A failing
        // QCOMPARE returns from the function it stands in, so inside the lambda it would skip the
        // click on OK and leave the dialog open.
        WhenExprEditorShows([&](TExprEditorForm &dialog) {
            QTreeWidget *tree = dialog.DataFieldsTree();
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                shownTables.append(tree->topLevelItem(i)->text(0));
            QTreeWidgetItem *orders = NodeNamed(tree->invisibleRootItem(), "Orders");
            shownFields = ChildTexts(orders);
            // The choice is made before the button is examined, because click does nothing on a
            // disabled button and Edit would then never return.
            tree->setCurrentItem(NodeNamed(orders, "Total"));
            okEnabled = dialog.OkButton()->isEnabled();
            dialog.OkButton()->click();
        });
        editor->Edit();
        QCOMPARE(shownTables, (QStringList{"Customers", "Orders"}));
        QCOMPARE(shownFields, (QStringList{"Number", "Total"}));
        QVERIFY(okEnabled);
        QCOMPARE(text->DataField(), QStringLiteral("Total"));
        // The text started without a dataset, so "Orders" can only come from the parent node of
        // the chosen field: one choice sets two properties.
        QCOMPARE(text->Dataset(), QStringLiteral("Orders"));
        QVERIFY(session.designer.IsModified());
    }

    void cancellingAPickerLeavesTheProperty()
    {
        EditorSession session;
        auto *text = session.Find<TqzrDBText>("DBText1");
        // Written straight to the object, which must not count as a modification; the last check
        // would fail if either the setters or the cancelled dialog set the flag.
        text->SetDataField(QStringLiteral("City"));
        text->SetDataset(QStringLiteral("Customers"));
        const auto editor = session.EditorOf(text, "DataField");
        WhenExprEditorShows([](TExprEditorForm &dialog) { dialog.reject(); });
        editor->Edit();
        QCOMPARE(text->DataField(), QStringLiteral("City"));
        QCOMPARE(text->Dataset(), QStringLiteral("Customers"));
        QVERIFY(!session.designer.IsModified());
    }

    void theVariablePickerListsTheReportsVariables()
    {
        EditorSession session;
        auto *label = session.Find<TqzrVarLabel>("VarLabel1");
        const auto editor = session.EditorOf(label, "Variable");
        QStringList categories;
        QStringList uncategorised;
        QString preselected;
        WhenExprEditorShows([&](TExprEditorForm &dialog) {
            QTreeWidget *tree = dialog.VariablesTree();
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                categories.append(tree->topLevelItem(i)->text(0));
            // The first node gathers the variables with an empty category, so Title is found there
            // and Rate is not.
            uncategorised = ChildTexts(tree->topLevelItem(0));
            // Read before the current item is changed below. The layout gives VarLabel1 the
            // variable Title, so the dialog has to open with that node selected.
            preselected = dialog.SelectedNodeText();
            tree->setCurrentItem(NodeNamed(NodeNamed(tree->invisibleRootItem(), "Totals"), "Rate"));
            dialog.OkButton()->click();
        });
        editor->Edit();
        QCOMPARE(categories, (QStringList{"No category", "Totals"}));
        QCOMPARE(uncategorised, QStringList{"Title"});
        QCOMPARE(preselected, QStringLiteral("Title"));
        QCOMPARE(label->Variable(), QStringLiteral("Rate"));
        QVERIFY(session.designer.IsModified());
    }

    void anExpressionIsDefinedInTheFunctionsPage()
    {
        EditorSession session;
        auto *label = session.Find<TqzrExprLabel>("ExprLabel1");
        const auto editor = session.EditorOf(label, "Expression");
        QString startText;
        // Starts at a value other than the expected one, so the check passes only if the dialog
        // really reported its page.
        TSelectType page = ctDataField;
        WhenExprEditorShows([&](TExprEditorForm &dialog) {
            startText = dialog.ExpressionText();
            page = dialog.GetSelectType();
            // The box opens with "1 + 1" in it; without clearing, the typed text would be added to
            // that instead of replacing it.
            dialog.ExpressionBox()->clear();
            QTest::keyClicks(dialog.ExpressionBox(), "2 * 21");
            dialog.OkButton()->click();
        });
        editor->Edit();
        QCOMPARE(startText, QStringLiteral("1 + 1"));
        QCOMPARE(page, ctFunction);
        QCOMPARE(label->Expression(), QStringLiteral("2 * 21"));
        QVERIFY(session.designer.IsModified());
    }

    void aPictureFileIsChosenInTheOpenDialog()
    {
        EditorSession session;
        auto *picture = session.Find<TqzrPicture>("Picture1");
        const auto editor = session.EditorOf(picture, "FileName");
        // A null answer stands for a cancelled dialog, which must leave the file name empty. The
        // same editor is then run again with a real path, so a cancelled run must not spoil the
        // next.
        session.bed.dialogs->NextAnswer = QString();
        editor->Edit();
        QCOMPARE(picture->FileName(), QString());
        const QString logo = session.bed.FilePath(QStringLiteral("logo.png"));
        session.bed.dialogs->NextAnswer = logo;
        editor->Edit();
        QCOMPARE(session.bed.dialogs->LastCaption, ReportDesignerTexts::OpenPicture);
        QCOMPARE(picture->FileName(), logo);
    }

    void theMainBlocksBeginIsWhereHandlersGo_data()
    {
        QTest::addColumn<QStringList>("code");
        QTest::addColumn<int>("line");
        QTest::newRow("empty script") << EmptyReportScript() << 1;
        QTest::newRow("nested blocks") << QStringList{"var i: Integer;", "procedure A;", "begin", "end;", "",
                                                      "BEGIN", "  if i = 0 then", "  begin", "    i := 1;",
                                                      "  end;", "end."}
                                       << 5;
        QTest::newRow("text after the end") << QStringList{"", "begin", "end.", "begin", "end;"} << 1;
        // The only begin belongs to procedure A; without a main block the insertion falls back to
        // the top of the script.
        QTest::newRow("no main block") << QStringList{"procedure A;", "begin", "end;"} << 0;
    }

    void theMainBlocksBeginIsWhereHandlersGo()
    {
        QFETCH(QStringList, code);
        QFETCH(int, line);
        QCOMPARE(EventProcedureInsertLine(code), line);
    }

    void aNewHandlerIsWrittenAboveTheMainBlock()
    {
        EditorSession session;
        auto *label = session.Find<TqzrLabel>("qzrLabel1");
        const auto editor = session.EditorOf(label, "OnPrint");
        // The code editor starts with no lines at all, so the text expected after Edit shows that
        // the empty script is supplied as well as the handler.
        QCOMPARE(session.Code()->Lines(), QStringList());
        editor->Edit();
        const QStringList expected{"",      "  procedure qzrLabel1OnPrint;", "  begin", "    //your code here",
                                   "  end;", "",                            "begin",   "end."};
        QCOMPARE(session.Code()->Lines(), expected);
        QCOMPARE(label->OnPrint(), QStringLiteral("qzrLabel1OnPrint"));
        QVERIFY(session.designer.IsModified());
        // The caret stands one character into the comment line.
        QCOMPARE(session.Code()->CaretLine(), 3);
        const int commentStart = session.Code()->CaretPosition() - 1;
        QCOMPARE(session.Code()->Text().mid(commentStart, 6), QStringLiteral("    //"));
        // The list of choices is read from the script as it is now, so the new procedure is
        // offered at once.
        QCOMPARE(editor->GetValues(), QStringList{"qzrLabel1OnPrint"});

        // A second edit only shows the procedure.
        session.Code()->SetCaretPosition(0);
        editor->Edit();
        QCOMPARE(session.Code()->Lines(), expected);
        QCOMPARE(session.Code()->CaretLine(), 3);
    }

    void aNamedHandlerGoesAboveANestedMainBlockOrIsShown()
    {
        EditorSession session;
        const QStringList script{"procedure Existing;", "begin", "end;", "", "begin", "  if True then",
                                 "  begin", "  end;", "end."};
        session.Code()->SetText(script.join(u'\n'));
        auto *band = session.Find<TqzrBand>("Band1");
        // The property already has a value with no procedure behind it, so the handler must be
        // written under this name and not under one made from Band1.
        band->SetOnBeforePrint(QStringLiteral("BandStarts"));
        const auto editor = session.EditorOf(band, "OnBeforePrint");
        editor->Edit();
        QStringList expected = script;
        expected.insert(4, QString());
        expected.insert(4, QStringLiteral("  end;"));
        expected.insert(4, QStringLiteral("    //your code here"));
        expected.insert(4, QStringLiteral("  begin"));
        expected.insert(4, QStringLiteral("  procedure BandStarts;"));
        QCOMPARE(session.Code()->Lines(), expected);
        // Names come in the order of the script, not sorted: BandStarts was inserted below
        // Existing.
        QCOMPARE(editor->GetValues(), (QStringList{"Existing", "BandStarts"}));

        // A value naming an existing procedure (in any case) jumps to it.
        band->SetOnBeforePrint(QStringLiteral("EXISTING"));
        // Writing the handler changed the design, so the flag is cleared to make the last check
        // speak for the jump alone.
        session.designer.SetIsModified(false);
        editor->Edit();
        QCOMPARE(session.Code()->Lines(), expected);
        QCOMPARE(band->OnBeforePrint(), QStringLiteral("EXISTING"));
        QVERIFY(!session.designer.IsModified());
        // Position 11 of "Existing", plus its length and 12, counted over
        // "procedure Existing;", "begin" and their two-character breaks,
        // lands three characters into "end;".
        QCOMPARE(session.Code()->CaretLine(), 2);
        QCOMPARE(session.Code()->Text().mid(session.Code()->CaretPosition() - 3, 4), QStringLiteral("end;"));
    }

    void theWindowsInspectorUsesTheReportEditors()
    {
        EditorSession session;
        session.designer.SelectComponent(session.Find<TqzrLabel>("qzrLabel1"));
        TPropertyGrid *grid = session.form->Inspector()->PropList;
        QTreeWidgetItem *onPrint = grid->FindRow(QStringLiteral("OnPrint"));
        QVERIFY(onPrint);
        // The cast checks the editor object the grid really made, whereas the table of cases above
        // checks only which class the registry names.
        QVERIFY(dynamic_cast<TOnPrintProperty *>(grid->EditorOf(onPrint)));
        grid->EditRow(onPrint);
        QCOMPARE(session.Find<TqzrLabel>("qzrLabel1")->OnPrint(), QStringLiteral("qzrLabel1OnPrint"));
        QCOMPARE(ReportScriptProcedures(session.Code()->Lines()), QStringList{"qzrLabel1OnPrint"});
        // The row is looked up again instead of using onPrint, so the check holds even if the edit
        // rebuilt the rows of the grid.
        QCOMPARE(grid->FindRow(QStringLiteral("OnPrint"))->text(1), QStringLiteral("qzrLabel1OnPrint"));
    }

    void richTextIsEditedInTheStringsEditorAndKeepsItsFormats()
    {
        EditorSession session;
        auto *rich = session.Find<TqzrRich>("Rich1");
        // Three runs with different formats: "Bold" in bold, " plain" with none, and "Red" on a
        // second paragraph in colour 1. The colour table begins with an empty entry 0, so \cf1
        // means the red after it.
        rich->SetLines({"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}",
                        "{\\colortbl ;\\red255\\green0\\blue0;}",
                        "\\pard{\\b Bold} plain\\par", "{\\cf1 Red}}"});
        const auto editor = session.EditorOf(rich, "Lines");
        // The value column shows just a fixed word and is not typed into; the lines are changed
        // through the dialog alone.
        QVERIFY(editor->GetAttributes().testFlag(paReadOnly));
        QCOMPARE(editor->GetValue(), QStringLiteral("(TStrings)"));
        QString shownText;
        bool shownBold = false;
        WhenModalShows([&](QWidget *modal) {
            auto *strings = qobject_cast<TStringsEditorForm *>(modal);
            if (!strings) {
                modal->close();
                return;
            }
            QTextDocument *document = strings->RichEdit1->document();
            shownText = document->toPlainText();
            // The first fragment of the first block is the word "Bold"; its weight shows that the
            // dialog received formatted text and not the bare characters.
            shownBold = document->begin().begin().fragment().charFormat().fontWeight() == QFont::Bold;
            // Underline the word "plain".
            QTextCursor cursor(document);
            // In "Bold plain" the word "plain" takes positions 5 to 9, so the selection runs from
            // 5 up to 10. Merging adds the underline and leaves the other formats of the text as
            // they are.
            cursor.setPosition(5);
            cursor.setPosition(10, QTextCursor::KeepAnchor);
            QTextCharFormat underline;
            underline.setFontUnderline(true);
            cursor.mergeCharFormat(underline);
            strings->bntOK->click();
        });
        editor->Edit();
        QCOMPARE(shownText, QStringLiteral("Bold plain\nRed"));
        QVERIFY(shownBold);
        QVERIFY(session.designer.IsModified());

        QTextDocument written;
        // The stored lines are read back as RTF instead of being compared with the input, since
        // the same text and formats can be written in different ways.
        ReadRtf(rich->Lines().join(QStringLiteral("\r\n")).toLatin1(), written);
        QCOMPARE(written.toPlainText(), QStringLiteral("Bold plain\nRed"));
        QTextCursor at(&written);
        // A cursor without a selection reports the format of the character before it. Position 2
        // therefore tests the "o" of "Bold", well inside the run and clear of its edges.
        at.setPosition(2);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        // Position 8 tests the "a" of "plain": underlined by the edit, yet still of normal weight,
        // so the bold of the first word has not spread.
        at.setPosition(8);
        QVERIFY(at.charFormat().fontUnderline());
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Normal));
        // The paragraph break is at 10 and "Red" starts at 11, so position 13 tests its "e".
        at.setPosition(13);
        QCOMPARE(at.charFormat().foreground().color(), QColor(255, 0, 0));
    }
};

// The test class is declared in this source file, so the .moc include has to follow it here for
// its slots to be found and run.
QTEST_MAIN(TestReportPropertyEditors)
#include "test_ReportPropertyEditors.moc"
