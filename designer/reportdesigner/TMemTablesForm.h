#pragma once

#include "designer/reportdesigner/TItemsForm.h"

class QWidget;
class TMemTablesEditForm;
class TqzrMemTable;
class TqzrReport;
class TqzrReportDesigner;

// The list of a report's memory tables: one line per table, by name. Each
// table is defined in TMemTablesEditForm; the report's tables change only
// when that dialog closes with OK, and every change marks the design
// modified.
class TMemTablesForm : public TItemsForm
{
    Q_OBJECT

public:
    TMemTablesForm(TqzrReportDesigner &Designer, QWidget *parent = nullptr);

protected:
    void Add() override;
    void Edit() override;
    void DeleteItem(int Index) override;
    void Copy() override;
    void Fill() override;

private:
    TqzrReport *Report() const;
    // Shows the dialog with Caption over Source (nothing: empty); true on OK.
    bool runDialog(TMemTablesEditForm &Dialog, const QString &Caption, const TqzrMemTable *Source);
    // Adds the dialog's table to the report and selects its new line.
    void addTable(const TMemTablesEditForm &Dialog);

    TqzrReportDesigner &FDesigner;
};

// The image the report designer gives the list's lines.
QIcon MemTableImage();

// Shows the memory-table list of the designer's report modally, with the
// memory-table image on its lines. This is what the designer window's
// "Memory Tables" opens.
void ShowMemTablesForm(QWidget *Parent, TqzrReportDesigner &Designer);
