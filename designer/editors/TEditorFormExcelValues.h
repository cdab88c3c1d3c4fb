#pragma once

#include "designer/editors/TActionEditFrame.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the spreadsheet read and write editors share: page "Source" with the
// list of the script's spreadsheet object actions, page "Values" with one
// row per cell entry (sheet, col, row and the value or name) and the
// buttons Add, Delete, Edit, Duplicate, Down and Up. Entries are defined in
// TDefineExcelValueForm, in read mode for the read editor.
class TEditorFormExcelValues : public TActionEditFrame
{
    Q_OBJECT

public:
    QComboBox *eExcelObject = nullptr;
    QTreeWidget *eValues = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDUplicate = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *btnUp = nullptr;

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnDUplicateClick();

protected:
    TEditorFormExcelValues(bool read, QWidget *parent);

    void InitControls() override;
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    // Shows the dialog over the row's texts (none for a new row); on OK the
    // four texts it holds, else an empty list.
    QStringList defineRow(const QTreeWidgetItem *row);

    bool m_read;
};
