/*
 * Wraps a DataSetTableModel and shows one extra row below its records, whose texts live in
 * m_pending until they are posted or cancelled. Reads of the other rows pass through to the
 * wrapped model. Posting hands the texts to the callback, then clears them and refreshes the
 * records within a single model reset.
 */
#include "designer/AppendOnlyTableModel.h"

#include "designer/DataSetTableModel.h"

AppendOnlyTableModel::AppendOnlyTableModel(DataSetTableModel *records, AppendEvent onAppend,
                                           QObject *parent)
    : QAbstractTableModel(parent)
    , m_records(records)
    , m_onAppend(std::move(onAppend))
{
}

int AppendOnlyTableModel::NewRow() const
{
    // Rows count from 0, so with 3 records the new row has index 3.
    return m_records->rowCount();
}

bool AppendOnlyTableModel::HasPending() const
{
    return std::any_of(m_pending.begin(), m_pending.end(), [](const QString &text) { return !text.isEmpty(); });
}

void AppendOnlyTableModel::PostPending()
{
    if (!HasPending())
        return;
    // A padded copy is handed over, because m_pending reaches only as far as the last column typed
    // in, while the callback expects one text per column.
    QStringList values = m_pending;
    while (values.size() < columnCount())
        values.append(QString());
    // Runs before anything is cleared or reset: if it raises, m_pending still holds the typed
    // texts and no reset has been started.
    m_onAppend(values);
    beginResetModel();
    m_pending.clear();
    m_records->Refresh();
    endResetModel();
}

void AppendOnlyTableModel::CancelPending()
{
    m_pending.clear();
    emit dataChanged(index(NewRow(), 0), index(NewRow(), qMax(0, columnCount() - 1)));
}

int AppendOnlyTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records->rowCount() + 1;
}

int AppendOnlyTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records->columnCount();
}

QVariant AppendOnlyTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // value() gives an empty text for columns that m_pending does not reach yet.
    if (index.row() == NewRow())
        return m_pending.value(index.column());
    // Edit requests are also read with DisplayRole, the only role the records answer.
    return m_records->data(m_records->index(index.row(), index.column()), Qt::DisplayRole);
}

bool AppendOnlyTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() != NewRow())
        return false;
    // Typing first in column 2 fills columns 0 and 1 with empty texts, so the index below is
    // valid.
    while (m_pending.size() <= index.column())
        m_pending.append(QString());
    m_pending[index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags AppendOnlyTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.row() == NewRow())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant AppendOnlyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical && section == NewRow())
        return QStringLiteral("*");
    return m_records->headerData(section, orientation, role);
}
