#pragma once

#include <QDialog>

class AppendOnlyTableModel;
class DataSetTableModel;
class TConnection;
class QTableView;
class TDataSet;
class TJuxScriptDatabase;

// The "Local table" view: the rows of one local table of an open script
// database, with an export to a ";"-separated file. The view owns the
// table's dataset. Records can be appended in the grid's last row, which
// is posted when the user leaves it or presses Enter; nothing else changes.
class TLocalTableForm : public QDialog
{
    Q_OBJECT

public:
    explicit TLocalTableForm(QWidget *parent = nullptr);

    QTableView *grid = nullptr;

    // Opens the table's dataset through the database's connection, which
    // must be open, and shows it.
    void OpenTable(TJuxScriptDatabase &Database, const QString &TableName);
    TDataSet *DataSet() const { return m_dataSet; }
    AppendOnlyTableModel *Model() const { return m_model; }

    // Asks for the file and writes the table to it.
    void Export();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPopup(const QPoint &position);
    // Adds a record with the texts (empty ones as Null) to the table.
    void AppendRecord(const QStringList &values);
    void PostPending();

    TConnection *m_connection = nullptr;
    QString m_tableName;
    TDataSet *m_dataSet = nullptr;
    DataSetTableModel *m_records = nullptr;
    AppendOnlyTableModel *m_model = nullptr;
};
