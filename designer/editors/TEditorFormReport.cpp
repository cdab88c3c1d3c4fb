/*
 * Edits a report action in two ways. Dataset commands and the report designer write straight into
 * the action, while the output page is filled in LoadFromAction and written back in SaveToAction.
 * The dataset list is a plain view of the action's datasets: each command changes the action first
 * and then rebuilds the list, and a row number serves as the dataset's index. Button clicks, the
 * double click and the Delete key all reach their methods through RunCommand.
 */
#include "designer/editors/TEditorFormReport.h"

#include "actions/TReportAction.h"
#include "core/gui/CodeEditor.h"
#include "core/gui/CommandGuard.h"
#include "core/support/Notifier.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/InstalledPrinters.h"
#include "designer/editors/ReportDesignFunction.h"
#include "designer/editors/TReportDatasetForm.h"
#include "report/TqzrReport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace EditorTexts::Report;

TEditorFormReport::TEditorFormReport(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    createDetailsPage();
    createOutputPage();
}

void TEditorFormReport::createDetailsPage()
{
    AddSection(SectionReport);
    btnDesign = new QPushButton(CaptionDesign, Page());
    btnDesign->setObjectName(QStringLiteral("btnDesign"));
    AddRow(QString(), btnDesign);
    connect(btnDesign, &QPushButton::clicked, this, [this] { RunCommand([this] { btnDesignClick(); }); });

    AddSection(SectionDatasets);
    ListBox1 = new QListWidget(Page());
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Lets eventFilter see the Delete key pressed in the list, without a list class of its own.
    ListBox1->installEventFilter(this);
    AddRow(QString(), ListBox1);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { RunCommand([this] { btnEditClick(); }); });

    auto *buttons = new QWidget(Page());
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Makes one button of the row. The click handler captures the method pointer by value because
    // it runs long after this function, and its local variables, are gone.
    const auto button = [&](const QString &name, const QString &caption, void (TEditorFormReport::*click)()) {
        auto *b = new QPushButton(caption, buttons);
        b->setObjectName(name);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, click] { RunCommand([this, click] { (this->*click)(); }); });
        return b;
    };
    btnAddDataset = button(QStringLiteral("btnAddDataset"), CaptionAdd, &TEditorFormReport::btnAddDatasetClick);
    btnEdit = button(QStringLiteral("btnEdit"), CaptionEdit, &TEditorFormReport::btnEditClick);
    btnDelete = button(QStringLiteral("btnDelete"), CaptionDelete, &TEditorFormReport::btnDeleteClick);
    row->addStretch(1);
    AddRow(QString(), buttons);
    EndPage();
}

void TEditorFormReport::createOutputPage()
{
    AddSection(SectionOutput, QStringLiteral("tbOutput"), TabOutput);
    // Both radio buttons get the same parent, and Qt makes such siblings exclusive: checking one
    // unchecks the other. SaveToAction therefore needs to look at ePdf alone.
    ePdf = new QRadioButton(CaptionPdfFile, Page());
    ePdf->setObjectName(QStringLiteral("ePdf"));
    ePdf->setChecked(true);
    AddRow(QString(), ePdf);
    ePrinter = new QRadioButton(CaptionPrinter, Page());
    ePrinter->setObjectName(QStringLiteral("ePrinter"));
    AddRow(QString(), ePrinter);
    eFileName = AddTextBox(QStringLiteral("eFileName"), LabelPdfFileName, QStringLiteral("PdfFile"));
    ePrinterName = new QComboBox(Page());
    ePrinterName->setObjectName(QStringLiteral("ePrinterName"));
    // Editable, so a printer that is not installed on this machine can still be typed in.
    ePrinterName->setEditable(true);
    ePrinterName->addItems(InstalledPrinterNames());
    AddRow(LabelPrinterName, ePrinterName,
           {ePrinterName->objectName(), QStringLiteral("PrinterName"), EditorBinding::Text, true});
    EndPage();
}

// Gives null when the action is of another class. The callers use the result directly, so this
// editor must only be opened on a report action.
TReportAction *TEditorFormReport::ReportAction() const
{
    return qobject_cast<TReportAction *>(Action);
}

void TEditorFormReport::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    // Output has no binding and is carried over by hand here and in SaveToAction. Values other
    // than roPrinter show as PDF.
    if (ReportAction()->Output == TReportAction::roPrinter)
        ePrinter->setChecked(true);
    else
        ePdf->setChecked(true);
    RefreshDatasetList();
}

void TEditorFormReport::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    // DirectPdf has no control: the action keeps its value.
    ReportAction()->Output = ePdf->isChecked() ? TReportAction::roPdf : TReportAction::roPrinter;
}

bool TEditorFormReport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        RunCommand([this] { btnDeleteClick(); });
        // The key counts as handled, even when nothing was selected or the user answered no, and
        // does not reach the list.
        return true;
    }
    return TDetailsEditFrame::eventFilter(watched, event);
}

// --- Datasets ---------------------------------------------------------------------

void TEditorFormReport::RefreshDatasetList()
{
    // Rebuilt from the action, the list has no selection.
    ListBox1->clear();
    // Row i shows dataset i. Edit and Delete rely on this, so the list must not be sorted or
    // filtered.
    TReportDatasets *datasets = ReportAction()->Datasets();
    for (int i = 0; i < datasets->count(); ++i)
        ListBox1->addItem(datasets->GetItem(i)->Name());
}

// The caller fills the form's fields before and reads them after. The dialog is modal, so the form
// can live on the caller's stack.
bool TEditorFormReport::ExecuteDatasetForm(TReportDatasetForm &form)
{
    form.Action = ReportAction();
    return form.exec() == QDialog::Accepted;
}

void TEditorFormReport::btnAddDatasetClick()
{
    TReportDatasetForm form(this);
    DbEditorSupport::FillDatabaseList(form.eDatabase, Script(), QString());
    if (!ExecuteDatasetForm(form))
        return;
    // The dataset is created only after OK, so a cancelled dialog leaves the action as it was.
    TReportDataset *item = ReportAction()->Datasets()->Add();
    item->SetName(form.eName->text());
    item->SetDatabase(form.eDatabase->currentText());
    item->SetSQL(form.eSQL->Text());
    RefreshDatasetList();
}

void TEditorFormReport::btnEditClick()
{
    const int index = ListBox1->currentRow();
    TReportDatasets *datasets = ReportAction()->Datasets();
    // The current row is -1 when nothing is selected, as after each rebuild of the list. With
    // three datasets, rows 0 to 2 pass and the rest do nothing.
    if (index < 0 || index >= datasets->count())
        return;
    TReportDataset *item = datasets->GetItem(index);
    TReportDatasetForm form(this);
    form.eName->setText(item->Name());
    DbEditorSupport::FillDatabaseList(form.eDatabase, Script(), item->Database());
    form.eSQL->SetText(item->SQL());
    if (!ExecuteDatasetForm(form))
        return;
    // The fields are copied back only after OK. The list is then rebuilt because the name may have
    // changed.
    item->SetName(form.eName->text());
    item->SetDatabase(form.eDatabase->currentText());
    item->SetSQL(form.eSQL->Text());
    RefreshDatasetList();
}

void TEditorFormReport::btnDeleteClick()
{
    const int index = ListBox1->currentRow();
    TReportDatasets *datasets = ReportAction()->Datasets();
    if (index < 0 || index >= datasets->count())
        return;
    if (!YesNoMsg(DeleteDataset + datasets->GetItem(index)->Name() + DeleteDatasetEnd))
        return;
    // The index was taken before the question and is still valid, since the question blocks other
    // input to this editor.
    datasets->remove(index);
    RefreshDatasetList();
}

// --- Design -----------------------------------------------------------------------

void TEditorFormReport::btnDesignClick()
{
    TReportAction *action = ReportAction();
    const auto report = std::make_unique<TqzrReport>();
    // Handed to the designer, which calls it with the layout and the script. It holds the action
    // and not the report, so what it stores outlasts the temporary report.
    const auto store = [action](const QStringList &Page, const QStringList &Code) {
        action->SetReport(Page);
        action->SetCode(Code);
    };
    // PrepareReport and UnprepareReport form a pair around the designer. Preparing lies inside the
    // try, so a failure halfway is undone as well, and each path unprepares exactly once while the
    // report still exists.
    try {
        // Layout, script, datasets, the script's variables and the folder of
        // the script file for relative file names.
        action->PrepareReport(report.get(), true);
        report->SetDebugMode(true);
        // The report is destroyed when this method returns, so the design function must not keep a
        // reference to it.
        InstalledReportDesignFunction()(*report, store);
    } catch (...) {
        action->UnprepareReport(report.get());
        // Passed on after the cleanup, so the failure reaches RunCommand, which started this
        // method.
        throw;
    }
    action->UnprepareReport(report.get());
}
