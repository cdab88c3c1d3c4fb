/*
 * Copies a dataset's field names and record texts into memory and serves the grid from that copy.
 * Later changes in the dataset appear only after Refresh(), which rebuilds both lists inside a
 * model reset so that attached views drop their old indexes.
 */
#include "designer/DataSetTableModel.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

DataSetTableModel::DataSetTableModel(TDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
    Refresh();
}

void DataSetTableModel::Refresh()
{
    beginResetModel();
    m_fieldNames.clear();
    m_rows.clear();
    // An open dataset is not reopened, just read again from its first record. Fields are counted
    // after this step, once the dataset is open.
    if (!m_dataSet->Active())
        m_dataSet->Open();
    for (int i = 0; i < m_dataSet->FieldCount(); ++i)
        m_fieldNames.append(m_dataSet->Fields(i)->FieldName());
    // This moves the dataset's own cursor and leaves it at the end, which matters to other code
    // sharing the dataset.
    for (m_dataSet->First(); !m_dataSet->Eof(); m_dataSet->Next()) {
        QStringList row;
        for (int i = 0; i < m_dataSet->FieldCount(); ++i)
            row.append(m_dataSet->Fields(i)->AsString());
        m_rows.append(row);
    }
    endResetModel();
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fieldNames.size());
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_rows.at(index.row()).value(index.column());
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_fieldNames.value(section);
    // Row headers count from 1, so row 0 is headed 1.
    return section + 1;
}
