/*
 * Replays row changes from the in-memory SQL tables into text datasets and then saves the changed
 * files. AddTable numbers the records of a freshly filled table, and Apply is called after
 * statements to walk the reported changes. Each change is resolved by reading the row as it is
 * now: a row that exists is written, a missing one is deleted. The list of rowids runs parallel to
 * the records, so every append or delete must be made in both. Deletes that were not reported are
 * found by comparing rowids.
 */
#include "connections/TxtTableSync.h"

#include "core/support/Exception.h"
#include "platform/data/LocalSqlEngine.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/TqzTxtDataset.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Posts without saving: the whole statement is saved once, afterwards.
class PostsWithoutSave
{
public:
    explicit PostsWithoutSave(TqzTxtDataset *Dataset)
        : m_dataset(Dataset)
        , m_options(Dataset->Options())
    {
        // Only the save flag is removed. The destructor puts the old options back, also when a
        // post throws.
        Dataset->SetOptions(m_options & ~TTxtFileOptions(tfoSaveTableAfterPost));
    }
    ~PostsWithoutSave() { m_dataset->SetOptions(m_options); }
    PostsWithoutSave(const PostsWithoutSave &) = delete;
    PostsWithoutSave &operator=(const PostsWithoutSave &) = delete;

private:
    TqzTxtDataset *m_dataset;
    TTxtFileOptions m_options;
};

} // namespace

TxtTableSync::TxtTableSync(const LocalSqlEngine &Engine)
    : m_engine(Engine)
    , m_changes(Engine)
{
}

void TxtTableSync::AddTable(const QString &Name, TqzTxtDataset *Dataset)
{
    Table table;
    table.Dataset = Dataset;
    const int count = Dataset->RecordCount();
    table.RowIds.reserve(count);
    for (int i = 1; i <= count; ++i)
        table.RowIds.append(i);
    m_tables.insert(Name.toCaseFolded(), table);
}

TxtTableSync::Table &TxtTableSync::TableOf(const QString &Name)
{
    const auto found = m_tables.find(Name.toCaseFolded());
    if (found == m_tables.end())
        throw Exception(QStringLiteral("Table %1 has no text file").arg(Name));
    return found.value();
}

int TxtTableSync::IndexOf(const Table &table, qint64 RowId) const
{
    // While the rowids ascend a binary search is enough: looking for 3 in 1, 2, 4 lands on 4,
    // which differs, so the answer is -1. Once the order is broken the list is searched from the
    // front.
    if (table.Ascending) {
        const auto at = std::lower_bound(table.RowIds.cbegin(), table.RowIds.cend(), RowId);
        return at != table.RowIds.cend() && *at == RowId ? int(at - table.RowIds.cbegin()) : -1;
    }
    return int(table.RowIds.indexOf(RowId));
}

void TxtTableSync::Apply(int StatementRows)
{
    const QList<LocalSqlRowChanges::TRowChange> changes = m_changes.Take();
    QSet<QString> touched;
    try {
        for (const LocalSqlRowChanges::TRowChange &change : changes) {
            // Tables the statement made itself have no file.
            if (!m_tables.contains(change.Table.toCaseFolded()))
                continue;
            Table &table = TableOf(change.Table);
            PostsWithoutSave noSave(table.Dataset);
            ApplyRow(change.Table, table, change);
        }
        // More rows than changes means some went unreported: a statement that emptied 10 rows with
        // 0 changes gives 10 > 0, and every table is compared.
        const bool untracked = StatementRows > changes.size();
        for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
            if (untracked || it->RowIdMoved) {
                PostsWithoutSave noSave(it->Dataset);
                ApplyDeletes(it.key(), it.value());
                it->RowIdMoved = false;
            }
        }
    } catch (...) {
        // A failed post can leave a dataset in the middle of an edit or append; that is cancelled
        // before the exception goes on, and no file is saved.
        for (Table &table : m_tables) {
            if (table.Dataset->State() != dsBrowse && table.Dataset->Active())
                table.Dataset->Cancel();
        }
        throw;
    }
    // Saving waits until all changes have been applied, so a file is written once however many of
    // its rows changed.
    for (Table &table : m_tables) {
        if (table.Changed) {
            table.Changed = false;
            table.Dataset->SaveTable();
        }
    }
}

// The row is taken as the engine holds it now: a change that a failed
// statement rolled back leaves the record as it is.
void TxtTableSync::ApplyRow(const QString &Name, Table &table,
                            const LocalSqlRowChanges::TRowChange &Change)
{
    const qint64 RowId = Change.RowId;
    QList<Variant> row;
    const bool exists = m_changes.ReadRow(Name, RowId, row);
    const int index = IndexOf(table, RowId);
    if (exists) {
        // The record is written before its rowid is appended, so a post that throws leaves no
        // rowid without a record.
        WriteRecord(table, index, row);
        if (index < 0) {
            // An updated row without a record has taken a new rowid. It is appended as a new
            // record here, and the one under the old rowid is removed later by ApplyDeletes.
            if (Change.Kind == LocalSqlRowChanges::ckUpdated)
                table.RowIdMoved = true;
            // Appending 3 after 1, 2, 5 breaks the order, and the flag is not set back afterwards.
            if (!table.RowIds.isEmpty() && table.RowIds.last() > RowId)
                table.Ascending = false;
            table.RowIds.append(RowId);
        }
    } else if (index >= 0) {
        DeleteRecord(table, index);
        table.RowIds.removeAt(index);
    }
}

void TxtTableSync::ApplyDeletes(const QString &Name, Table &table)
{
    QSqlQuery query(m_engine.Handle().database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid FROM %1").arg(QuoteIdentifier(sdSQLite, Name))))
        throw Exception(query.lastError().text());
    QSet<qint64> present;
    while (query.next())
        present.insert(query.value(0).toLongLong());
    // Goes backwards so that a removal does not shift the positions still to be visited. With
    // rowids 1, 2, 3, 4 and only 1 and 3 present, index 3 goes first, then index 1.
    for (int i = int(table.RowIds.size()) - 1; i >= 0; --i) {
        if (!present.contains(table.RowIds.at(i))) {
            DeleteRecord(table, i);
            table.RowIds.removeAt(i);
        }
    }
}

void TxtTableSync::WriteRecord(Table &table, int Index, const QList<Variant> &Row)
{
    TqzTxtDataset *dataset = table.Dataset;
    if (Index >= 0) {
        // The position in RowIds serves directly as the record's bookmark, which is why both must
        // keep the same order.
        dataset->GotoBookmark(TBookmark{Index});
        dataset->Edit();
    } else {
        dataset->Append();
    }
    // Stops at the shorter of the two, so surplus values or fields are left alone.
    for (int i = 0; i < Row.size() && i < dataset->FieldCount(); ++i)
        dataset->SetFieldValue(i, Row.at(i));
    dataset->Post();
    table.Changed = true;
}

void TxtTableSync::DeleteRecord(Table &table, int Index)
{
    table.Dataset->GotoBookmark(TBookmark{Index});
    table.Dataset->Delete();
    table.Changed = true;
}
