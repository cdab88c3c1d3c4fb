#pragma once

#include "core/script/IVariablesEditor.h"

#include <QDialog>

#include <memory>

class CodeEditor;
class DataSetGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSet;
class TReportAction;

// Defines one database dataset of a report action: its name inside the
// report, the script database it reads and its SQL, which Test runs on that
// database to show the records on the page "Data". The caller fills the
// database list, shows the dialog and takes the three values on OK.
class TReportDatasetForm : public QDialog, public IVariablesEditor
{
    Q_OBJECT

public:
    explicit TReportDatasetForm(QWidget *parent = nullptr);
    ~TReportDatasetForm() override;

    // The report action whose script the dialog works in; set by the caller.
    TReportAction *Action = nullptr;
    // The dataset of the last test, shown in the grid.
    std::unique_ptr<TDataSet> FDataset;

    void GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators) override;

    // A name and a database must be given; the first one missing gets the
    // focus and an error box, and the dialog stays open.
    void btnOkClick();
    // Opens the SQL (templates expanded) on the chosen database and shows
    // its records; a failure leaves the page "Dataset" showing.
    void btnTestClick();

    QTabWidget *PageControl1 = nullptr;
    QWidget *tbDataset = nullptr;
    QWidget *tbData = nullptr;
    QLineEdit *eName = nullptr;
    QComboBox *eDatabase = nullptr;
    CodeEditor *eSQL = nullptr;
    QPushButton *btnTest = nullptr;
    DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void FormCreate();
    void createDatasetPage();
    void createDataPage();
};
