#pragma once

#include "platform/data/TDataSet.h"

#include <QHash>

// A dataset whose records live in memory. Define its columns in FieldDefs()
// before opening; the records stay when it closes and go with EmptyDataSet.
// Every record keeps its bookmark for its whole life.
class TMemoryDataSet : public TDataSet
{
    Q_OBJECT

public:
    explicit TMemoryDataSet(QObject *parent = nullptr);
    ~TMemoryDataSet() override;

    void EmptyDataSet();
    // Appends and posts one record of values in column order (for filling).
    void AppendRecord(const QList<Variant> &Values);

protected:
    void InternalOpen() override;
    void InternalClose() override {}
    bool InternalGetRecord(int Index) override;
    Variant InternalGetFieldValue(int Field) const override;
    int InternalRecordCount() const override { return int(m_records.size()); }
    qint64 InternalGetBookmark(int Index) const override;
    int InternalBookmarkIndex(qint64 Bookmark) const override;
    int InternalPost(int Index, const QList<Variant> &Values) override;
    void InternalDelete(int Index) override;

private:
    struct Record
    {
        qint64 id;
        QList<Variant> values;
    };

    QList<Record> m_records;
    int m_current = -1;
    qint64 m_nextId = 0;
    // Record index by bookmark; rebuilt after a delete shifts the records.
    mutable QHash<qint64, int> m_indexById;
    mutable bool m_indexValid = true;
};
