#pragma once

#include "platform/data/DbfFieldCodec.h"
#include "platform/data/TDBFField.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TqzDBFilter.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class DbfCodePage;
class DbfTableFile;
class DbtMemoFile;
class QFile;

// A dataset over one dBASE table file (".dbf") and its memo file (".dbt"),
// read and written directly: navigation, bookmarks, record filters,
// locate and lookup, editing, appending and deleting rows, memos, and as
// operations of the component creating, packing and sorting a table.
//
// Text columns and memos are in the program's legacy code page (the files
// are shared with Windows programs, and widths count bytes); numbers are
// written with "." and without exponent under any regional settings.
//
// The table opens its files with an advisory lock: an exclusive one when
// Exclusive is set, else a shared one; both fail at once when another
// holder's lock is in the way. Several readers may share a file, one
// writer at a time. One thread at a time uses a table.
//
// Field definitions set before opening may give an "N" column a narrower
// meaning than the file tells (ftAutoInc, ftSmallint, ftWord, ftCurrency);
// every other column takes its type from the file.
class TDBFTable : public TDataSet
{
    Q_OBJECT
    Q_PROPERTY(bool Exclusive READ Exclusive WRITE SetExclusive)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(bool ShowDeleted READ ShowDeleted WRITE SetShowDeleted)
    Q_PROPERTY(TDbfMode DbfMode READ DbfMode WRITE SetDbfMode)
    Q_PROPERTY(bool TrueRecNo READ TrueRecNo WRITE SetTrueRecNo)

public:
    enum TDbfMode { dbfNormal, dbfExtended };
    Q_ENUM(TDbfMode)

    explicit TDBFTable(QObject *AOwner = nullptr);
    ~TDBFTable() override;

    // These three only while the table is closed.
    bool Exclusive() const { return m_exclusive; }
    void SetExclusive(bool Value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool Value);
    // The full path of the ".dbf" file, a stored name (see StoredPath);
    // found without regard to letter case.
    const QString &TableName() const { return m_tableName; }
    void SetTableName(const QString &Value);
    bool ShowDeleted() const { return m_showDeleted; }
    void SetShowDeleted(bool Value);
    TDbfMode DbfMode() const { return m_dbfMode; }
    void SetDbfMode(TDbfMode Value) { m_dbfMode = Value; }
    bool TrueRecNo() const { return m_trueRecNo; }
    void SetTrueRecNo(bool Value) { m_trueRecNo = Value; }

    // The header's count of deleted records (kept up to date in the
    // extended mode only).
    int DeletedCount() const;
    const TDBFFields &DBFFields() const { return m_dbfFields; }

    // The header's count in the normal mode; less the deleted ones in the
    // extended mode.
    int RecordCount() const override;
    // The record's index + 1 (1 where there is no record); with TrueRecNo
    // less the deleted records before it.
    int RecNo() const override;
    // To record RecNo - 1 (1 <= RecNo <= RecordCount); in the extended mode
    // to the RecNo-th record that is not deleted. Other numbers are ignored.
    void SetRecNo(int RecNo);

    // Creates the file from FieldDefs() (replacing one there), with its
    // memo file when a column is a memo. The table must be closed.
    void CreateTable();
    // Writes the records that are not deleted to a new file that then
    // replaces the table. The table must be closed.
    void PackTable();
    // Sorts the records ascending by the fields named, in memory, and
    // writes them back at once; then stands on the first row.
    void SortTable(const QStringList &SortFields);
    // Exchanges two records (1-based; in the extended mode counted among
    // those not deleted); a position below 1 or past the end does nothing.
    void SwapRecords(int Rec1, int Rec2);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalGetRecord(int Index) override;
    Variant InternalGetFieldValue(int Field) const override;
    int InternalRecordCount() const override;
    int InternalPost(int Index, const QList<Variant> &Values) override;
    void InternalDelete(int Index) override;
    bool InternalRecordShown() const override;
    bool FilterRecord() override;
    void FilterChanged() override;
    bool CanModify() const override { return !m_readOnly; }

private:

    void CheckClosed() const;
    void OpenFiles(const QString &Path);
    void BuildFields(const TFieldDefs &Requested);
    DbfFieldCodec::Fillers Fill() const;
    TFieldType TypeOf(int Field) const;
    QString MemoText(int Field, const char *Record) const;
    DbtMemoFile &Memo(int Field) const;
    void WriteMemo(int Field, const Variant &Value, QByteArray &Record);
    qint64 NextAutoInc(int Field);
    void NoteAutoInc(int Field, const Variant &Value);
    int CurrentIndex() const;
    // Physical index of the n-th (1-based) record that is not deleted; -1.
    int IndexOfShown(int Position);
    void ForgetRowCounts() { m_deletedBefore.clear(); }

    bool m_exclusive = false;
    bool m_readOnly = false;
    QString m_tableName;
    bool m_showDeleted = false;
    TDbfMode m_dbfMode = dbfNormal;
    bool m_trueRecNo = false;
    TDBFFields m_dbfFields;
    TqzDBFilter m_dbFilter;

    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QFile> m_memoDevice;
    std::unique_ptr<DbfTableFile> m_table;
    std::unique_ptr<DbtMemoFile> m_memo;
    std::shared_ptr<const DbfCodePage> m_codePage;
    std::vector<TFieldType> m_types;
    // The record InternalGetRecord made current.
    QByteArray m_record;
    int m_current = -1;
    // The largest value of each ftAutoInc column, read once.
    std::vector<std::optional<qint64>> m_autoIncMax;
    // Deleted records before each index, built when TrueRecNo asks.
    mutable std::vector<int> m_deletedBefore;
};

using TDbfMode = TDBFTable::TDbfMode;
using enum TDBFTable::TDbfMode;
