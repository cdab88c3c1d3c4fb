#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class DataSetTableModel;

// The records of a dataset grid with one more, empty row at the end in
// which the user types a new record: existing records are read-only, and
// the new one is handed to OnAppend when it is posted, after which the
// records are read again. The row header numbers the records and marks the
// new row with "*".
class AppendOnlyTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Called with the new record's texts, one per column; raises when the
    // record cannot be added (the typed texts stay).
    using AppendEvent = std::function<void(const QStringList &values)>;

    AppendOnlyTableModel(DataSetTableModel *records, AppendEvent onAppend, QObject *parent = nullptr);

    int NewRow() const;
    // Whether anything was typed in the new row.
    bool HasPending() const;
    // Adds the typed record, when there is one.
    void PostPending();
    void CancelPending();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    DataSetTableModel *m_records;
    AppendEvent m_onAppend;
    QStringList m_pending;
};
