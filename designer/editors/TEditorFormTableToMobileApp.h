#pragma once

#include "designer/editors/DbEditFrame.h"

#include <memory>

class QPushButton;
class TDataSet;
class TableNameCombo;
class TqzValueListEditor;

// The editor of the action that sends a table to the mobile app: database,
// table, and for each field of the request the script expects the table's
// field that answers it. The chosen table is opened at design time into the
// page "Data", and its field names are offered for the mapping.
class TEditorFormTableToMobileApp : public DbEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormTableToMobileApp(QWidget *parent = nullptr);
    ~TEditorFormTableToMobileApp() override;

    // Opens the chosen table (its name expanded) into the grid, when both a
    // database and a table are chosen. A failure of the connection or the
    // table shows in the error line and ends by the silent abort; a failing
    // expansion raises its own error.
    virtual void OpenTestDataset();
    // The field names of the open test dataset; none without one.
    QStringList PickList() const;

    QPushButton *btnTest = nullptr;
    TableNameCombo *eTableName = nullptr;
    TqzValueListEditor *eParameters = nullptr;
    DataSetGrid *DBGridEh1 = nullptr;

protected:
    void LoadFromAction() override;
    void SaveToAction() override;
    void eDatabaseChange() override;
    virtual void eTableNameChange();
    // Opens a table of the chosen database, its name expanded; not yet open.
    std::unique_ptr<TDataSet> OpenTable();

    std::unique_ptr<TDataSet> FDataset;
};
