#pragma once

#include "console/TDiff.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

// The rows of the log comparison: line number and line of the first log,
// line number and line of the second. Before a comparison the two logs are
// listed side by side; after one each row is one compare record, and the
// line columns carry the colour of the record's kind as their background.
class CompareGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { ColNumber1, ColLine1, ColNumber2, ColLine2, ColumnCount };
    // The record's kind of a row (a TChangeKind), none before a comparison.
    static constexpr int KindRole = Qt::UserRole + 1;

    // Colours of a line cell by its record's kind, and of the other cells
    // while the grid holds records.
    static QColor KindColor(TChangeKind Kind);
    static QColor RecordsBackground();

    explicit CompareGridModel(QObject *parent = nullptr);

    // The plain listing of both logs' lines.
    void SetLines(const QStringList &Lines1, const QStringList &Lines2);
    // The rows of the engine's records over the logs' lines.
    void SetRecords(const TDiff &Diff);
    // No rows at all.
    void Clear();
    bool HasRecords() const { return m_hasRecords; }
    // The kind of row Row; none for a row without record.
    TChangeKind Kind(int Row) const;

    // Where Ctrl+N and Ctrl+P go from row Row: past the rows of its kind to
    // the nearest row of a change (else the last or the first row); -1 when
    // Row is already the last (first) row.
    int NextChange(int Row) const;
    int PreviousChange(int Row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        QString cells[ColumnCount];
        TChangeKind kind = TChangeKind::ckNone;
        bool hasRecord = false;
    };

    QStringList m_lines1;
    QStringList m_lines2;
    QList<Row> m_rows;
    bool m_hasRecords = false;
};
