/*
 * Keeps the records in a list, where a position serves as the record index and a lasting id as the
 * bookmark. A map from id to position is rebuilt only when a bookmark is looked up after a delete.
 */
#include "platform/data/TMemoryDataSet.h"

TMemoryDataSet::TMemoryDataSet(QObject *parent)
    : TDataSet(parent)
{
}

TMemoryDataSet::~TMemoryDataSet()
{
    // The base destructor would run too late to reach this class's overrides.
    Close();
}

void TMemoryDataSet::EmptyDataSet()
{
    const bool active = Active();
    Close();
    // The id counter is not reset, so bookmarks from before do not match records added later.
    m_records.clear();
    m_indexById.clear();
    m_indexValid = true;
    if (active)
        Open();
}

void TMemoryDataSet::AppendRecord(const QList<Variant> &Values)
{
    Append();
    try {
        for (int i = 0; i < Values.size() && i < FieldCount(); ++i)
            Fields(i)->SetValue(Values[i]);
        Post();
    } catch (...) {
        // Leaves the insert state when a conversion or the post fails, then passes the error on.
        Cancel();
        throw;
    }
}

void TMemoryDataSet::InternalOpen()
{
    // Columns defined after records were added read as Null.
    for (Record &record : m_records)
        record.values.resize(FieldDefs().Count(), Variant::null());
    m_current = -1;
}

bool TMemoryDataSet::InternalGetRecord(int Index)
{
    if (Index < 0 || Index >= m_records.size())
        return false;
    m_current = Index;
    return true;
}

Variant TMemoryDataSet::InternalGetFieldValue(int Field) const
{
    if (m_current < 0 || m_current >= m_records.size())
        return Variant::null();
    return m_records[m_current].values.at(Field);
}

qint64 TMemoryDataSet::InternalGetBookmark(int Index) const
{
    return m_records.at(Index).id;
}

int TMemoryDataSet::InternalBookmarkIndex(qint64 Bookmark) const
{
    if (!m_indexValid) {
        m_indexById.clear();
        for (int i = 0; i < m_records.size(); ++i)
            m_indexById.insert(m_records[i].id, i);
        m_indexValid = true;
    }
    return m_indexById.value(Bookmark, -1);
}

int TMemoryDataSet::InternalPost(int Index, const QList<Variant> &Values)
{
    if (Index >= 0) {
        m_records[Index].values = Values;
        return Index;
    }
    m_records.append(Record{m_nextId, Values});
    // A stale map is left alone, as its rebuild will include this record.
    if (m_indexValid)
        m_indexById.insert(m_nextId, int(m_records.size()) - 1);
    ++m_nextId;
    return int(m_records.size()) - 1;
}

void TMemoryDataSet::InternalDelete(int Index)
{
    m_records.removeAt(Index);
    // Later records move down: deleting index 1 of three puts record 2 at index 1.
    m_indexValid = false;
    m_current = -1;
}
