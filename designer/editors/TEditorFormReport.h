#pragma once

#include "designer/editors/TDetailsEditFrame.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class TReportAction;
class TReportDatasetForm;

// The report action's editor: the button that opens the report designer on
// the action's layout and report script, the list of the action's database
// datasets with Add, Edit and Delete, and the output (PDF file or printer).
// Dataset changes and saves in the report designer go into the action at
// once; Save writes the output settings.
class TEditorFormReport : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormReport(QWidget *parent = nullptr);

    // Shows the report designer on a report prepared from the action; each
    // save there stores the layout and the report script into the action.
    void btnDesignClick();
    void btnAddDatasetClick();
    // Both need a selected entry.
    void btnEditClick();
    void btnDeleteClick();

    QPushButton *btnDesign = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *btnAddDataset = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QRadioButton *ePdf = nullptr;
    QRadioButton *ePrinter = nullptr;
    QLineEdit *eFileName = nullptr;
    QComboBox *ePrinterName = nullptr;

protected:
    void LoadFromAction() override;
    void SaveToAction() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TReportAction *ReportAction() const;
    void createDetailsPage();
    void createOutputPage();
    // The dialog over the script's databases, preloaded with a name, a
    // database and SQL; true when it closed with OK.
    bool ExecuteDatasetForm(TReportDatasetForm &form);
    void RefreshDatasetList();
};
