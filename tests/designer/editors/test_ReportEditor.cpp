// The report action's editor and its dataset dialog over real actions and a
// real SQLite database; the report designer is replaced by a recording
// design function, so the editor's side of the designer is tested alone.

#include "actions/ActionTexts.h"
#include "actions/TReportAction.h"
#include "core/gui/CodeEditor.h"
#include "core/script/ScriptFile.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"
#include "designer/editors/DataSetGrid.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/InstalledPrinters.h"
#include "designer/editors/ReportDesignFunction.h"
#include "designer/editors/TEditorFormReport.h"
#include "designer/editors/TReportDatasetForm.h"
#include "platform/data/TDataSet.h"
#include "report/TqzrDataset.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/ReportClasses.h"
#include "report/TqzrReport.h"

#include "tests/designer/editors/DatabaseEditorFixture.h"
#include "tests/designer/editors/EditorTestSupport.h"
#include "tests/support/DataFolderGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace EditorTexts::Report;

// Runs answer on the dataset dialog once it is open.
void WhenDialogOpen(const std::function<void(TReportDatasetForm *)> &answer)
{
    // A zero timer fires only when an event loop next runs, and here that is the loop of the modal
    // dialog itself. The call therefore has to come before the click that opens the dialog, since
    // that click does not return until the dialog is closed. When the active modal widget is of
    // another class, or there is none, answer is not run, so a test has to check something that
    // answer has changed.
    QTimer::singleShot(0, qApp, [answer] {
        if (auto *dialog = qobject_cast<TReportDatasetForm *>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

// Fills the dialog and presses OK.
void AnswerDataset(const QString &name, const QString &database, const QString &sql)
{
    // Captured by value because the lambda runs after this function has returned. A database that
    // is not in the dropdown makes findText return -1, which leaves no database selected.
    WhenDialogOpen([=](TReportDatasetForm *form) {
        form->eName->setText(name);
        form->eDatabase->setCurrentIndex(form->eDatabase->findText(database));
        form->eSQL->SetText(sql);
        form->btnOk->click();
    });
}

QStringList ListedNames(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// Joins each dataset as name|database|sql, so that one comparison covers the count, the order and
// the three fields. Empty fields keep their separators: a dataset that only has the name Second
// reads "Second||".
QStringList DatasetLines(const TReportAction *action)
{
    QStringList lines;
    for (int i = 0; i < action->Datasets()->count(); ++i) {
        const TReportDataset *item = action->Datasets()->GetItem(i);
        lines.append(item->Name() + u'|' + item->Database() + u'|' + item->SQL());
    }
    return lines;
}

// Installs a design function for the lifetime of the object.
class ScopedDesignFunction
{
public:
    // Setting a function hands back the one it replaces, which is kept for the destructor.
    explicit ScopedDesignFunction(ReportDesignFunction function)
        : m_previous(SetReportDesignFunction(std::move(function)))
    {
    }
    // Puts the earlier function back on every way out of the test, including the early return of a
    // failed QCOMPARE. The lambdas installed here refer to locals of the test and must not stay
    // installed after it.
    ~ScopedDesignFunction() { SetReportDesignFunction(std::move(m_previous)); }

private:
    ReportDesignFunction m_previous;
};

} // namespace

// Each test starts with a fresh script holding one report action, opens the action's editor, works
// its widgets and then compares the action, the script's Changed flag and the recorded messages.
// Dialogs are modal and block the click that opens them, so whatever answers them is scheduled
// before the click.
class TestReportEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so both registrations are in place when init()
    // adds an action and OpenEditor looks for its frame.
    void initTestCase()
    {
        RegisterEditorsOnce();
        RegisterReportClasses();
    }

    // Runs before every test function and again before each data row, so no row sees the action or
    // the messages of another.
    void init()
    {
        notifier = std::make_shared<RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
        script = std::make_unique<TJuxtornScript>();
        // Only the folder part matters: the design test expects the report's path to be this
        // folder with a slash at the end.
        script->FileName = folder.path() + QStringLiteral("/orders.juxscript");
        // The cast is unchecked, so the class name passed here has to be that of TReportAction.
        action = static_cast<TReportAction *>(AddAction(*script, QStringLiteral("TReportAction"),
                                                        QStringLiteral("Report1")));
    }

    // Undoes init() in reverse: the plain pointer is cleared before the script goes, and the
    // recording notifier stays installed until the script has been destroyed.
    void cleanup()
    {
        action = nullptr;
        script.reset();
        scoped.reset();
    }

    void theReportActionOpensThisEditor()
    {
        // The checked cast is the point of this test. The other tests use static_cast on the frame
        // and rely on the report action opening this editor class.
        auto frame = OpenEditor(action);
        auto *editor = qobject_cast<TEditorFormReport *>(frame.get());
        QVERIFY(editor);
        QCOMPARE(editor->btnDesign->text(), QString("Design"));
        QCOMPARE(editor->ePdf->text(), QString("Pdf file"));
        QCOMPARE(editor->ePrinter->text(), QString("Printer"));
        QCOMPARE(editor->LabelOf(editor->eFileName)->text(), QString("Pdf file name:"));
        QCOMPARE(editor->LabelOf(editor->ePrinterName)->text(), QString("Printer name:"));
        QCOMPARE(editor->PageControl1->tabText(2), QString("Output"));
    }

    void outputSettingsRoundTrip_data()
    {
        // The columns are filled by position, so every row has to stream its values in this order.
        // The output travels as an int and is cast back to the enum in the test.
        QTest::addColumn<int>("output");
        QTest::addColumn<QString>("pdfFile");
        QTest::addColumn<QString>("printerName");
        QTest::addColumn<bool>("directPdf");
        QTest::newRow("pdf") << int(TReportAction::roPdf) << "%Folder%\\out.pdf" << "" << true;
        QTest::newRow("printer") << int(TReportAction::roPrinter) << "" << "Office" << false;
        // Names both targets although only the printer is chosen, so the file name of the output
        // not in use has to survive as well.
        QTest::newRow("both named") << int(TReportAction::roPrinter) << "a.pdf" << "Zebra" << true;
    }
    void outputSettingsRoundTrip()
    {
        QFETCH(int, output);
        QFETCH(QString, pdfFile);
        QFETCH(QString, printerName);
        QFETCH(bool, directPdf);
        // The action is filled before the editor opens, because the widgets take their values from
        // it at that moment.
        action->Output = TReportAction::TReportOutput(output);
        action->PdfFile = pdfFile;
        action->PrinterName = printerName;
        action->DirectPdf = directPdf;
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        QCOMPARE(editor->ePrinter->isChecked(), output == TReportAction::roPrinter);
        QCOMPARE(editor->ePdf->isChecked(), output == TReportAction::roPdf);
        QCOMPARE(editor->eFileName->text(), pdfFile);
        // The text is compared, not an index, so a printer name that is not in the dropdown's list
        // still has to be shown.
        QCOMPARE(editor->ePrinterName->currentText(), printerName);

        // Flip every visible setting; the flag without a control stays.
        (output == TReportAction::roPdf ? editor->ePrinter : editor->ePdf)->setChecked(true);
        // The suffixes give a new value even where the row's text is empty: in the printer row the
        // file name goes from "" to "x".
        editor->eFileName->setText(pdfFile + "x");
        editor->ePrinterName->setEditText(printerName + "y");
        frame->Save();
        // Expects the opposite of what the row stored: a row with roPdf has to save roPrinter, and
        // the other way round.
        QCOMPARE(int(action->Output), output == TReportAction::roPdf ? int(TReportAction::roPrinter)
                                                                    : int(TReportAction::roPdf));
        QCOMPARE(action->PdfFile, pdfFile + "x");
        QCOMPARE(action->PrinterName, printerName + "y");
        QCOMPARE(action->DirectPdf, directPdf);
        QVERIFY(script->Changed);
    }

    void theOutputWithoutItsTargetSavesWithAValidationLine_data()
    {
        // The column holds a pointer to a member of the form, so a row can name its radio button
        // before any form exists. The test applies it to the editor it has opened.
        QTest::addColumn<QRadioButton *TEditorFormReport::*>("output");
        QTest::addColumn<QString>("line");
        QTest::newRow("pdf") << &TEditorFormReport::ePdf << ActionTexts::DefinePdfFilename;
        QTest::newRow("printer") << &TEditorFormReport::ePrinter << ActionTexts::DefinePrinter;
    }
    void theOutputWithoutItsTargetSavesWithAValidationLine()
    {
        QFETCH(QRadioButton *TEditorFormReport::*, output);
        QFETCH(QString, line);
        // The action is used as init() made it, with no file name and no printer name given, so
        // whichever output is chosen lacks its target.
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        (editor->*output)->setChecked(true);
        frame->Save();
        // The list must hold this one line and nothing else: the target of the output not chosen
        // is not asked for.
        QCOMPARE(action->Errors, QStringList{line});
        // The comparison above uses the same constant as the data row and would pass with any
        // wording, so the literal text is checked here too.
        QCOMPARE(line, output == &TEditorFormReport::ePdf ? QString("Define pdf filename.")
                                                          : QString("Define printer."));
    }

    void thePrinterListHoldsTheInstalledPrinters()
    {
        // Set before the editor opens, since its printer box is expected to hold these names from
        // the start.
        SetInstalledPrinterNamesSource([] { return QStringList{"Zebra", "Office"}; });
        auto frame = OpenEditor(action);
        // Taken away before the first comparison: a failed QCOMPARE returns at once and would
        // leave the test's printers in place for later tests.
        SetInstalledPrinterNamesSource({});
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        QCOMPARE(editor->ePrinterName->count(), 2);
        // Office comes second as in the source, so the names are not sorted.
        QCOMPARE(editor->ePrinterName->itemText(1), QString("Office"));
        QVERIFY(editor->ePrinterName->isEditable());
    }

    void addingADatasetGoesIntoTheActionAndMarksTheScriptChanged()
    {
        // The dropdown is expected to list the databases in the order they are added, which makes
        // index 1 below Stock.
        DatabaseFixture::AddDatabase(*script, "Shop", "SQLite", folder.filePath("shop.db"));
        DatabaseFixture::AddDatabase(*script, "Stock", "SQLite", folder.filePath("stock.db"));
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        // Cleared after the setup, so that a later true can only come from what the editor does.
        script->Changed = false;

        QStringList offered;
        // Capturing by reference is sound here because the click below returns only after the
        // dialog has closed, while offered is still alive.
        WhenDialogOpen([&](TReportDatasetForm *form) {
            for (int i = 0; i < form->eDatabase->count(); ++i)
                offered.append(form->eDatabase->itemText(i));
            QCOMPARE(form->windowTitle(), QString());
            form->eName->setText("People");
            form->eDatabase->setCurrentIndex(1);
            form->eSQL->SetText("select *\nfrom people");
            form->btnOk->click();
        });
        // By the time this returns the dialog is closed and its dataset is stored, so the results
        // can be compared straight away.
        editor->btnAddDataset->click();
        QCOMPARE(offered, QStringList({"Shop", "Stock"}));
        QCOMPARE(DatasetLines(action), QStringList{"People|Stock|select *\nfrom people"});
        QCOMPARE(ListedNames(editor->ListBox1), QStringList{"People"});

        AnswerDataset("Orders", "Shop", "select 1");
        editor->btnAddDataset->click();
        QCOMPARE(ListedNames(editor->ListBox1), QStringList({"People", "Orders"}));
        QCOMPARE(action->Datasets()->GetItem(1)->Database(), QString("Shop"));

        // Cancel adds nothing.
        WhenDialogOpen([](TReportDatasetForm *form) {
            form->eName->setText("Lost");
            form->btnCancel->click();
        });
        editor->btnAddDataset->click();
        QCOMPARE(action->Datasets()->count(), 2);

        // Two datasets are already in the action, yet the flag is still false: the dialog writes
        // to the action at once, and the script is marked only when the frame is saved.
        QVERIFY(!script->Changed);
        frame->Save();
        QVERIFY(script->Changed);
        QVERIFY(ActionComponentText(action).contains("Orders"));
    }

    void okNeedsANameAndADatabase()
    {
        DatabaseFixture::AddDatabase(*script, "Shop", "SQLite", folder.filePath("shop.db"));
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        QStringList errors;
        QList<QWidget *> focused;
        QList<bool> stillOpen;
        // Presses OK three times in one dialog. Without a name it stays open with the focus on the
        // name; with a name but no database it stays open with the focus on the database; with
        // both it closes. The findings are collected here and compared after the click has
        // returned.
        WhenDialogOpen([&](TReportDatasetForm *form) {
            form->btnOk->click();
            focused.append(form->focusWidget());
            stillOpen.append(form->isVisible());
            form->eName->setText("People");
            form->btnOk->click();
            focused.append(form->focusWidget());
            stillOpen.append(form->isVisible());
            form->eDatabase->setCurrentIndex(0);
            form->btnOk->click();
            stillOpen.append(form->isVisible());
        });
        editor->btnAddDataset->click();
        // One message for each refused press, and none for the third.
        QCOMPARE(notifier->Messages().size(), 2);
        QCOMPARE(notifier->Messages().at(0).Text, QString("Enter name."));
        QCOMPARE(notifier->Messages().at(1).Text, QString("Select database"));
        QCOMPARE(notifier->Messages().at(1).Caption, QString("Error"));
        QCOMPARE(stillOpen, QList<bool>({true, true, false}));
        QCOMPARE(focused.at(0)->objectName(), QString("eName"));
        QCOMPARE(focused.at(1)->objectName(), QString("eDatabase"));
        // The empty last field shows that OK accepts a dataset without SQL.
        QCOMPARE(DatasetLines(action), QStringList{"People|Shop|"});
    }

    void doubleClickEditsTheSelectedDatasetInPlace()
    {
        DatabaseFixture::AddDatabase(*script, "Shop", "SQLite", folder.filePath("shop.db"));
        DatabaseFixture::AddDatabase(*script, "Stock", "SQLite", folder.filePath("stock.db"));
        for (const QString &name : {QStringLiteral("First"), QStringLiteral("Second")}) {
            TReportDataset *item = action->Datasets()->Add();
            item->SetName(name);
            // Written in lower case on purpose, while the script's database is called Stock, to
            // see how the dialog finds its entry.
            item->SetDatabase("stock");
            item->SetSQL("select '" + name + "'");
        }
        // Opened only after both datasets exist, because the list is filled from the action when
        // the editor opens.
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        QCOMPARE(ListedNames(editor->ListBox1), QStringList({"First", "Second"}));

        QStringList preloaded;
        // The fields are read before they are overwritten, so preloaded holds what the dialog
        // itself put there.
        WhenDialogOpen([&](TReportDatasetForm *form) {
            preloaded = {form->eName->text(), form->eDatabase->currentText(), form->eSQL->Text()};
            form->eName->setText("Renamed");
            form->eDatabase->setCurrentIndex(form->eDatabase->findText("Shop"));
            form->eSQL->SetText("select 2");
            form->btnOk->click();
        });
        QListWidgetItem *second = editor->ListBox1->item(1);
        // Made current first, as a real double click would do; emitting the signal by hand does
        // not select the row.
        editor->ListBox1->setCurrentItem(second);
        emit editor->ListBox1->itemDoubleClicked(second);
        // The stored name matches the script's database without regard to case.
        QCOMPARE(preloaded, QStringList({"Second", "Stock", "select 'Second'"}));
        // The edited dataset keeps its place at index 1, and the first one keeps its lower case
        // stock, since only the dataset being edited is written.
        QCOMPARE(DatasetLines(action), QStringList({"First|stock|select 'First'", "Renamed|Shop|select 2"}));
        QCOMPARE(ListedNames(editor->ListBox1), QStringList({"First", "Renamed"}));
        // An accepted edit leaves no current row, so the next edit has to select one again.
        QCOMPARE(editor->ListBox1->currentRow(), -1);

        // A cancelled edit changes nothing.
        editor->ListBox1->setCurrentRow(1);
        // Shows that the dialog did open. Without it the unchanged list would also fit an edit
        // button that did nothing.
        bool cancelled = false;
        WhenDialogOpen([&](TReportDatasetForm *form) {
            form->eName->setText("Lost");
            form->btnCancel->click();
            cancelled = true;
        });
        editor->btnEdit->click();
        QVERIFY(cancelled);
        QCOMPARE(ListedNames(editor->ListBox1), QStringList({"First", "Renamed"}));
    }

    void deleteKeyAsksAndDeletesTheSelectedDataset()
    {
        for (const QString &name : {QStringLiteral("First"), QStringLiteral("Second")})
            action->Datasets()->Add()->SetName(name);
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        editor->ListBox1->setCurrentRow(0);

        // The answer has to be queued before the key press, because the question is asked and
        // answered while the key is being handled.
        notifier->QueueAnswer(mrNo);
        QTest::keyClick(editor->ListBox1, Qt::Key_Delete);
        QCOMPARE(action->Datasets()->count(), 2);
        QCOMPARE(notifier->Messages().last().Text, QString("Delete dataset First?"));

        notifier->QueueAnswer(mrYes);
        QTest::keyClick(editor->ListBox1, Qt::Key_Delete);
        QCOMPARE(DatasetLines(action), QStringList{"Second||"});
        QCOMPARE(ListedNames(editor->ListBox1), QStringList{"Second"});

        notifier->QueueAnswer(mrYes);
        // Selects the remaining dataset, so the button, unlike the key above, is tried on the last
        // entry and leaves the list empty.
        editor->ListBox1->setCurrentRow(0);
        editor->btnDelete->click();
        QCOMPARE(action->Datasets()->count(), 0);
        // One question for each request: the key answered with No, the key answered with Yes, and
        // the button.
        QCOMPARE(notifier->Messages().size(), 3);
    }

    void editAndDeleteNeedASelection()
    {
        action->Datasets()->Add()->SetName("Only");
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        // Row -1 clears the selection, even if the editor had selected the single entry on
        // opening.
        editor->ListBox1->setCurrentRow(-1);
        editor->btnDelete->click();
        editor->btnEdit->click(); // no dialog opens: a modal one would never close
        QCOMPARE(action->Datasets()->count(), 1);
        // No question either: without a selection the delete button returns before it asks.
        QVERIFY(notifier->Messages().isEmpty());
    }

    void testShowsTheRecordsOfTheExpandedSql()
    {
        DatabaseFixture db(*script, "SQLite");
        auto frame = OpenEditor(action);
        // Built directly instead of through the add button, so the test has to hand over the
        // action and fill the dropdown itself. It is not run as a modal dialog, so no timer is
        // needed.
        TReportDatasetForm form(frame.get());
        form.Action = action;
        form.eDatabase->addItem("Shop");
        form.eDatabase->setCurrentIndex(0);
        form.eSQL->SetText("select name from " + db.People + " where id > 1 order by id");
        form.btnTest->click();
        // A successful test brings the data page to the front; a failed one leaves the dataset
        // page there, as the failure test below checks.
        QCOMPARE(form.PageControl1->currentWidget(), form.tbData);
        QVERIFY(form.FDataset && form.FDataset->Active());
        // The table has three records, as the second query shows; id > 1 leaves two of them, and
        // the second in id order is Cid.
        QCOMPARE(form.DBGrid1->model()->rowCount(), 2);
        QCOMPARE(form.DBGrid1->model()->index(1, 0).data().toString(), QString("Cid"));
        QVERIFY(notifier->Messages().isEmpty());

        // A second test replaces the first dataset.
        form.eSQL->SetText("select city from " + db.People);
        form.btnTest->click();
        QCOMPARE(form.DBGrid1->model()->rowCount(), 3);
        // The grid has to point at the dataset the form holds now, not at the one from the first
        // test.
        QCOMPARE(form.DBGrid1->DataSet(), form.FDataset.get());
    }

    void testFailuresAreShownAndKeepThePageDataset_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("sql");
        // Only a part of the expected text: the test looks for it inside the message, since the
        // wording around it can come from the database.
        QTest::addColumn<QString>("message");
        // The rows fail at different points: finding the database, running the statement, and
        // expanding a variable in the SQL.
        QTest::newRow("unknown database") << "Nowhere" << "select 1" << CoreTexts::CantFindDatabase.arg("Nowhere");
        QTest::newRow("bad sql") << "Shop" << "select * from no_such_table" << "no_such_table";
        QTest::newRow("unknown variable") << "Shop" << "select %NoSuchVariable%" << "NoSuchVariable";
    }
    void testFailuresAreShownAndKeepThePageDataset()
    {
        QFETCH(QString, database);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        DatabaseFixture db(*script, "SQLite");
        TReportDatasetForm form;
        form.Action = action;
        // Added by hand, so that a name such as Nowhere can be chosen although the script has no
        // database of that name.
        form.eDatabase->addItem(database);
        form.eDatabase->setCurrentIndex(0);
        form.eSQL->SetText(sql);
        form.btnTest->click();
        QCOMPARE(form.PageControl1->currentWidget(), form.tbDataset);
        QCOMPARE(notifier->Messages().size(), 1);
        QVERIFY2(notifier->Messages().at(0).Text.contains(message), qPrintable(notifier->Messages().at(0).Text));
    }

    void designGetsThePreparedReportAndSavesStoreAtOnce()
    {
        DatabaseFixture db(*script, "SQLite");
        TReportDataset *item = action->Datasets()->Add();
        item->SetName("People");
        item->SetDatabase("Shop");
        item->SetSQL("select * from " + db.People);
        action->SetReport({"object qzrPage1: TqzrPage", "end"});
        action->SetCode({"begin", "end."});
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        script->Changed = false;

        QStringList page;
        QStringList code;
        QString path;
        bool debugMode = false;
        QStringList datasets;
        QStringList storedAfterFirstSave;
        // Runs inside the click on the design button. What it is given is copied into locals, so
        // the checks can wait until the click has returned and do not touch the report after the
        // call.
        ScopedDesignFunction design([&](TqzrReport &report, const ReportSaveHandler &save) {
            page = report.Page();
            code = report.Code();
            path = report.Path;
            debugMode = report.DebugMode();
            for (int i = 0; i < report.DatasetCount(); ++i)
                datasets.append(report.GetDataset(i)->objectName());
            // Saves twice with different texts. The action is read between the two, which proves
            // that a save is stored while the designer is still open and that the second one
            // replaces the first.
            save({"object qzrPage1: TqzrPage", "  Left = 5", "end"}, {"begin", "  x := 1;", "end."});
            storedAfterFirstSave = action->Report();
            save({"object qzrPage1: TqzrPage", "end"}, {"end."});
        });
        editor->btnDesign->click();
        QCOMPARE(page, QStringList({"object qzrPage1: TqzrPage", "end"}));
        QCOMPARE(code, QStringList({"begin", "end."}));
        QCOMPARE(path, folder.path() + u'/');
        QVERIFY(debugMode);
        // The prepared dataset is handed over under the name of its entry in the action.
        QCOMPARE(datasets, QStringList{"People"});
        QCOMPARE(storedAfterFirstSave, QStringList({"object qzrPage1: TqzrPage", "  Left = 5", "end"}));
        QCOMPARE(action->Report(), QStringList({"object qzrPage1: TqzrPage", "end"}));
        QCOMPARE(action->Code(), QStringList{"end."});
        QCOMPARE(item->Dataset(), nullptr); // unprepared
        QVERIFY(notifier->Messages().isEmpty());

        frame->Save();
        QVERIFY(script->Changed);
    }

    void closingTheDesignerWithoutSavingLeavesTheActionAsItWas()
    {
        action->SetReport({"object qzrPage1: TqzrPage", "end"});
        action->SetCode({"end."});
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        const QString before = ActionComponentText(action);
        script->Changed = false;
        // Counts the calls, so that the unchanged action below cannot simply mean that the
        // designer was never opened.
        int calls = 0;
        ScopedDesignFunction design([&](TqzrReport &report, const ReportSaveHandler &) {
            ++calls;
            // Empties the report object without calling the save handler. The action has to keep
            // its page and code, as the handler is the only way back into it.
            report.SetPage({});
            report.SetCode({});
        });
        editor->btnDesign->click();
        QCOMPARE(calls, 1);
        QCOMPARE(ActionComponentText(action), before);
        frame->Save();
        // Saving a frame in which nothing was changed must not mark the script.
        QVERIFY(!script->Changed);
    }

    void aFailingDesignerIsShownAndTheDatasetsAreFreed()
    {
        DatabaseFixture db(*script, "SQLite");
        TReportDataset *item = action->Datasets()->Add();
        item->SetName("People");
        item->SetDatabase("Shop");
        item->SetSQL("select * from " + db.People);
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        bool opened = false;
        ScopedDesignFunction design([&](TqzrReport &, const ReportSaveHandler &) {
            // Notes that the dataset existed while the designer ran; otherwise finding none
            // afterwards would prove nothing about freeing it.
            opened = item->Dataset() != nullptr;
            // Leaves the design function in the middle of the click. The editor has to catch it,
            // free the datasets and show its text as a message.
            throw Exception("Report must be assigned");
        });
        editor->btnDesign->click();
        QVERIFY(opened);
        QCOMPARE(item->Dataset(), nullptr);
        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(notifier->Messages().at(0).Text, QString("Report must be assigned"));
    }

    // The real designer window: a new design saved there goes through
    // "Save as" (answered without a file dialog) into the action at once.
    void theReportDesignerSavesIntoTheAction()
    {
        DataFolderGuard data;
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        QStringList storedWhileOpen;
        QTimer::singleShot(0, qApp, [&] {
            auto *window = qobject_cast<TqzrDesignForm *>(QApplication::activeModalWidget());
            // With another window in front nothing is saved, storedWhileOpen stays empty and the
            // comparison after the click fails.
            if (!window)
                return;
            TqzrReportDesigner::Instance()->CodeEditor()->SetText("begin\n  x := 1;\nend.");
            window->acSave->trigger();
            // Read before the window is told to close, so the value can only come from the save.
            storedWhileOpen = action->Code();
            window->acExit->trigger();
        });
        editor->btnDesign->click();
        QCOMPARE(storedWhileOpen, QStringList({"begin", "  x := 1;", "end."}));
        QCOMPARE(action->Code(), storedWhileOpen);
        QVERIFY(action->Report().join(u'\n').contains("object qzrPage1: TqzrPage"));
        QVERIFY(notifier->Messages().isEmpty());
        // The designer's instance exists only while its window is open; it was used above and has
        // to be gone now.
        QCOMPARE(TqzrReportDesigner::Instance(), nullptr);
    }

    void closingTheReportDesignerWithoutSavingChangesNothing()
    {
        DataFolderGuard data;
        action->SetReport({"object Form1: TqzrForm", "  object qzrPage1: TqzrPage", "  end", "end"});
        action->SetCode({"begin", "end."});
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormReport *>(frame.get());
        const QString before = ActionComponentText(action);
        bool opened = false;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *window = qobject_cast<TqzrDesignForm *>(QApplication::activeModalWidget())) {
                // Without this flag the test would also pass if no designer window had appeared.
                opened = true;
                window->acExit->trigger();
            }
        });
        editor->btnDesign->click();
        QVERIFY(opened);
        QCOMPARE(ActionComponentText(action), before);
        QVERIFY(notifier->Messages().isEmpty());
    }

private:
    // Belongs to the test object, not to a single test, so its database files stay until all tests
    // have run and are removed with the object.
    QTemporaryDir folder;
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
    std::unique_ptr<TJuxtornScript> script;
    TReportAction *action = nullptr;
};

// Supplies a main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestReportEditor)
#include "test_ReportEditor.moc"
