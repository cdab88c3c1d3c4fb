#pragma once

#include <QTableView>

class TDataSet;

// The read-only grid of a "Data" page: the records of a dataset the editor
// opened at design time, one column per field, none wider than 80 pixels.
// Cells can be selected and copied (Ctrl+C, tab-separated lines), never
// edited. The grid does not own the dataset.
class DataSetGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int MaxColumnWidth = 80;

    explicit DataSetGrid(QWidget *parent = nullptr);

    // Shows the records of an open dataset; nullptr empties the grid.
    void SetDataSet(TDataSet *dataSet);
    TDataSet *DataSet() const { return m_dataSet; }

    // The selected cells as text: columns separated by tabs, rows by line
    // breaks.
    QString SelectedText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TDataSet *m_dataSet = nullptr;
};
