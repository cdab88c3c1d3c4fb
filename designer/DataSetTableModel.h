#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class TDataSet;

// A read-only table of a dataset's records for a grid: one column per field
// (headed by its name), the fields' texts, read in one pass from the first
// record when the model is made or refreshed, so a forward-only query works
// as well. The dataset is opened when it is not.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetTableModel(TDataSet *dataSet, QObject *parent = nullptr);

    void Refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TDataSet *m_dataSet;
    QStringList m_fieldNames;
    QList<QStringList> m_rows;
};
