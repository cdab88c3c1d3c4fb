/*
 * Holds the rows of the comparison grid and finds the way from one change to the next. SetLines
 * stores both logs and lists them side by side; SetRecords then replaces the rows by the records
 * of a TDiff, taking the texts from the stored logs, so SetLines has to come first with the same
 * lines. CompareGridDelegate reads the texts and colours through data().
 */
#include "console/CompareGridModel.h"

#include <QApplication>
#include <QPalette>

CompareGridModel::CompareGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QColor CompareGridModel::KindColor(TChangeKind Kind)
{
    switch (Kind) {
    case TChangeKind::ckAdd:
        return QColor(0xAA, 0xAA, 0xFF); // light blue
    case TChangeKind::ckDelete:
        return QColor(0xFF, 0xAA, 0xAA); // light red
    case TChangeKind::ckModify:
        return QColor(0xAA, 0xFF, 0xAA); // light green
    case TChangeKind::ckNone:
        break;
    }
    return QColor(Qt::white);
}

QColor CompareGridModel::RecordsBackground()
{
    return QApplication::palette().color(QPalette::Button);
}

void CompareGridModel::SetLines(const QStringList &Lines1, const QStringList &Lines2)
{
    beginResetModel();
    m_lines1 = Lines1;
    m_lines2 = Lines2;
    m_hasRecords = false;
    m_rows.clear();
    // The longer log sets the number of rows: with 3 and 5 lines there are 5 rows, and the first
    // log's cells stay empty in the last two.
    const qsizetype count = qMax(Lines1.size(), Lines2.size());
    m_rows.resize(count);
    for (qsizetype i = 0; i < count; ++i) {
        Row &row = m_rows[i];
        if (i < Lines1.size()) {
            row.cells[ColNumber1] = QString::number(i + 1);
            row.cells[ColLine1] = Lines1[i];
        }
        if (i < Lines2.size()) {
            row.cells[ColNumber2] = QString::number(i + 1);
            row.cells[ColLine2] = Lines2[i];
        }
    }
    endResetModel();
}

void CompareGridModel::SetRecords(const TDiff &Diff)
{
    beginResetModel();
    m_rows.clear();
    m_rows.resize(Diff.Count());
    for (qint32 r = 0; r < Diff.Count(); ++r) {
        const TCompareRec rec = Diff.GetCompare(r);
        Row &row = m_rows[r];
        row.kind = rec.Kind;
        row.hasRecord = true;
        // An added line has no counterpart in the first log, so its left cells stay empty; a
        // deleted one leaves the right cells empty below.
        if (rec.Kind != TChangeKind::ckAdd) {
            row.cells[ColNumber1] = QString::number(rec.oldIndex1 + 1);
            // Record indexes count from 0 and shown numbers from 1. value() gives an empty text
            // for an index outside the stored lines.
            row.cells[ColLine1] = m_lines1.value(rec.oldIndex1);
        }
        if (rec.Kind != TChangeKind::ckDelete) {
            row.cells[ColNumber2] = QString::number(rec.oldIndex2 + 1);
            row.cells[ColLine2] = m_lines2.value(rec.oldIndex2);
        }
    }
    m_hasRecords = Diff.Count() > 0;
    endResetModel();
}

void CompareGridModel::Clear()
{
    beginResetModel();
    // The stored logs stay; only the rows go.
    m_rows.clear();
    m_hasRecords = false;
    endResetModel();
}

TChangeKind CompareGridModel::Kind(int Row) const
{
    return Row >= 0 && Row < m_rows.size() ? m_rows[Row].kind : TChangeKind::ckNone;
}

int CompareGridModel::NextChange(int Row) const
{
    const int count = int(m_rows.size());
    if (Row < 0 || Row >= count - 1)
        return -1;
    const TChangeKind start = Kind(Row);
    int row = Row;
    // Leaves the current block first, then skips unchanged rows. With the kinds none, modify,
    // modify, none, add, row 1 leads to row 4, and row 0 leads to row 1. A block of another kind
    // that follows directly is a stop too.
    while (row < count && Kind(row) == start)
        ++row;
    while (row < count && Kind(row) == TChangeKind::ckNone)
        ++row;
    return row < count ? row : count - 1;
}

int CompareGridModel::PreviousChange(int Row) const
{
    if (Row <= 0 || Row >= int(m_rows.size()))
        return -1;
    const TChangeKind start = Kind(Row);
    int row = Row;
    while (row >= 0 && Kind(row) == start)
        --row;
    while (row >= 0 && Kind(row) == TChangeKind::ckNone)
        --row;
    // Walking upwards meets a block at its bottom: with none, modify, modify, none, add, row 4
    // leads to row 2, the last modified row. From row 1 no change is left above, so the result is
    // 0.
    return row >= 0 ? row : 0;
}

int CompareGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CompareGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CompareGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.cells[index.column()];
    case Qt::BackgroundRole: {
        const bool lineColumn = index.column() == ColLine1 || index.column() == ColLine2;
        // Number cells never take the colour of a kind; they turn to the button colour once
        // records are shown.
        if (lineColumn && row.hasRecord)
            return KindColor(row.kind);
        return m_hasRecords ? RecordsBackground() : QColor(Qt::white);
    }
    case KindRole:
        return int(row.kind);
    default:
        return {};
    }
}

Qt::ItemFlags CompareGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
