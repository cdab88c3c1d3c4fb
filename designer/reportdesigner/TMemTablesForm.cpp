/*
 * Shows the report's memory tables and carries each add, edit, copy and delete over to the report.
 * Line n of the list stands for table n of the report, so every change is made in both places at
 * the same index. Add and Copy end in addTable, while Edit assigns to the existing table; all
 * three use a separate dialog and touch the report only after OK.
 */
#include "designer/reportdesigner/TMemTablesForm.h"

#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TMemTablesEditForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrMemTables.h"
#include "report/TqzrReport.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>

namespace T = ReportDesignerTexts;

TMemTablesForm::TMemTablesForm(TqzrReportDesigner &Designer, QWidget *parent)
    : TItemsForm(parent)
    , FDesigner(Designer)
{
    setObjectName(QStringLiteral("MemTablesForm"));
    setWindowTitle(T::MemTablesCaption);
    resize(360, 300);
}

TqzrReport *TMemTablesForm::Report() const
{
    return FDesigner.Report();
}

void TMemTablesForm::Fill()
{
    eList->clear();
    const TqzrMemTables &tables = *Report()->MemTables();
    for (int index = 0; index < tables.count(); ++index)
        eList->addItem(tables.Items(index)->Name());
}

bool TMemTablesForm::runDialog(TMemTablesEditForm &Dialog, const QString &Caption, const TqzrMemTable *Source)
{
    Dialog.setWindowTitle(Caption);
    if (Source)
        Dialog.LoadTable(*Source);
    return Dialog.exec() == QDialog::Accepted;
}

void TMemTablesForm::addTable(const TMemTablesEditForm &Dialog)
{
    // The dialog's table dies with the dialog, so its definition is assigned to a table that
    // belongs to the report.
    Report()->MemTables()->Add()->Assign(Dialog.Table());
    eList->addItem(Dialog.Table().Name());
    SelectLine(eList->count() - 1);
    FDesigner.SetIsModified(true);
}

void TMemTablesForm::Add()
{
    TMemTablesEditForm dialog(Report(), this);
    if (runDialog(dialog, T::AddMemTable, nullptr))
        addTable(dialog);
}

void TMemTablesForm::Edit()
{
    // EditClick calls this only with a line selected, so the index needs no check here.
    const int index = SelectedIndex();
    TqzrMemTable *table = Report()->MemTables()->Items(index);
    TMemTablesEditForm dialog(Report(), this);
    if (!runDialog(dialog, T::EditMemTable, table))
        return;
    table->Assign(dialog.Table());
    eList->item(index)->setText(table->Name());
    FDesigner.SetIsModified(true);
}

void TMemTablesForm::Copy()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    TqzrMemTable source;
    // Only the fields are taken over, not the name, so the copy has to be given a name of its own
    // in the dialog.
    source.SetFields(*Report()->MemTables()->Items(index)->Fields());
    TMemTablesEditForm dialog(Report(), this);
    if (runDialog(dialog, T::AddMemTable, &source))
        addTable(dialog);
}

void TMemTablesForm::DeleteItem(int Index)
{
    Report()->MemTables()->remove(Index);
    // takeItem only detaches the line from the list and hands over its ownership, so it has to be
    // deleted here.
    delete eList->takeItem(Index);
    FDesigner.SetIsModified(true);
}

QIcon MemTableImage()
{
    // A small table: a dark title row over white cells in a grid.
    QPixmap picture(TItemsForm::LineHeight, TItemsForm::LineHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect table(2, 4, 20, 16);
    painter.fillRect(table, Qt::white);
    painter.fillRect(QRect(2, 4, 20, 4), QColor(0x00, 0x33, 0x99));
    painter.setPen(QColor(0x55, 0x55, 0x55));
    // drawRect with a thin pen reaches one pixel beyond the given size, so the rectangle is made
    // smaller by one to end at x = 21 and y = 19, inside the filled area.
    painter.drawRect(table.adjusted(0, 0, -1, -1));
    for (const int y : {8, 12, 16})
        painter.drawLine(2, y, 21, y);
    for (const int x : {9, 15})
        painter.drawLine(x, 4, x, 19);
    return QIcon(picture);
}

void ShowMemTablesForm(QWidget *Parent, TqzrReportDesigner &Designer)
{
    TMemTablesForm form(Designer, Parent);
    // The lines show an image only when the list holds exactly one.
    form.Images.append(MemTableImage());
    form.exec();
}
