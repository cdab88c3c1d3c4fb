#pragma once

#include "designer/editors/DbEditFrame.h"

#include <memory>

class QPushButton;
class TDataSet;

// The base of the editors of the iterating database actions (table, select,
// search): the database list, a "Test" button that opens the action's data
// as the settings stand and shows it on the page "Data" in a read-only grid.
class TEditorFormDbIterator : public DbEditFrame
{
    Q_OBJECT

public:
    explicit TEditorFormDbIterator(QWidget *parent = nullptr);
    ~TEditorFormDbIterator() override;

    // Opens the test dataset into the grid; a failure shows in the error
    // line and ends the operation by the silent abort.
    virtual void OpenTestDataset() {}

    QPushButton *btnTest = nullptr;
    DataSetGrid *DBGridEh1 = nullptr;

protected:
    void SaveToAction() override;

    // The "Test" button in the current section of "Details".
    void AddTestButton();
    void btnTestClick();
    // Takes a dataset made for the test, opens it and shows it; the one
    // before it is freed first.
    void ShowTestDataset(std::unique_ptr<TDataSet> dataSet);
    void FreeTestDataset();

    std::unique_ptr<TDataSet> FDataset;
};
