#pragma once

#include "platform/data/TField.h"
#include "platform/data/TFieldDefs.h"

#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

enum TFilterOption { foCaseInsensitive = 0x1, foNoPartialCompare = 0x2 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFilterOptions)

// A remembered record; stays valid while its record exists, across edits,
// appends and deletes of other records.
struct TBookmark
{
    qint64 Value = -1;
    bool IsValid() const { return Value >= 0; }
};

// A cursor over records with typed fields: navigation, bookmarks, filter,
// locate and lookup, and the edit and insert states. The behaviour lives
// here once; a kind of dataset supplies only the record operations below
// (open, close, make a record current, read a value, post, delete).
//
// The cursor stands on one record or, in an empty dataset, on none. Next at
// the last record sets Eof and stays on it; Prior at the first sets Bof.
// Records are always appended at the end, also by Insert. RecordCount
// counts the records of the source without regard to the filter.
// A derived dataset calls Close() in its own destructor.
class TDataSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)

public:
    explicit TDataSet(QObject *parent = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool value) { value ? Open() : Close(); }
    TDataSetState State() const { return m_state; }

    TFieldDefs &FieldDefs() { return m_fieldDefs; }
    const TFieldDefs &FieldDefs() const { return m_fieldDefs; }
    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int index) const { return m_fields.at(index).get(); }
    TField *FindField(const QString &FieldName) const;
    // Raises "Field 'name' not found" when there is none.
    TField *FieldByName(const QString &FieldName) const;

    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int Distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const;
    // -1 when the source cannot tell (a unidirectional query). Kinds that
    // count or number their records their own way override both.
    virtual int RecordCount() const;
    virtual int RecNo() const;

    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts a record being edited or inserted.
    void CheckBrowseMode();

    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark &Bookmark);
    bool BookmarkValid(const TBookmark &Bookmark) const;
    // A missing bookmark counts as greater than a present one.
    int CompareBookmarks(const TBookmark &Left, const TBookmark &Right) const;

    // KeyFields are names separated by ";", one key value per name. A record
    // matches when every key field's value as text equals its key as text;
    // loPartialKey cuts the field text to the key's length first,
    // loCaseInsensitive ignores letter case. Locate searches from the first
    // record and stays on the match; without one it answers false at Eof.
    bool Locate(const QString &KeyFields, const QList<Variant> &KeyValues, TLocateOptions Options);
    bool Locate(const QString &KeyFields, const Variant &KeyValue, TLocateOptions Options);
    // The same from the current record on, the current record tested first.
    bool LocateNext(const QString &KeyFields, const QList<Variant> &KeyValues,
                    TLocateOptions Options);
    // The value of ResultField in the first matching record (exact match),
    // Null when none; the cursor returns to where it stood.
    Variant Lookup(const QString &KeyFields, const QList<Variant> &KeyValues,
                   const QString &ResultField);
    // The same for ResultFields separated by ";".
    QList<Variant> LookupValues(const QString &KeyFields, const QList<Variant> &KeyValues,
                                const QString &ResultFields);

    QString Filter() const { return m_filter; }
    void SetFilter(const QString &Filter);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool Filtered);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions Options);
    using FilterRecordEvent = std::function<bool(TDataSet &DataSet)>;
    void SetOnFilterRecord(FilterRecordEvent Event);

    virtual bool IsUniDirectional() const { return false; }
    virtual bool CanModify() const { return true; }

    // The value of a field in the current record, or in the edit buffer
    // while editing; Null when there is no current record.
    Variant GetFieldValue(int Field) const;
    void SetFieldValue(int Field, const Variant &Value);

protected:
    // Readies the records and fills FieldDefs() (kinds whose columns come
    // from the source clear them first); raises on failure.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Makes record Index (from 0) the one InternalGetFieldValue reads;
    // false when there is no such record.
    virtual bool InternalGetRecord(int Index) = 0;
    virtual Variant InternalGetFieldValue(int Field) const = 0;
    virtual int InternalRecordCount() const = 0;
    // Bookmarks default to record indexes; kinds whose records move when
    // others are deleted give each record a lasting number.
    virtual qint64 InternalGetBookmark(int Index) const { return Index; }
    // The index of a bookmarked record, -1 when it no longer exists.
    virtual int InternalBookmarkIndex(qint64 Bookmark) const;
    // Writes a record: Index -1 appends. Answers the record's index.
    virtual int InternalPost(int Index, const QList<Variant> &Values);
    virtual void InternalDelete(int Index);
    // Whether the record InternalGetRecord just made current is shown at
    // all: a kind that keeps records it does not show (deleted rows of a
    // file) hides them here, and navigation passes them over like records
    // the filter rejects, whether or not a filter is on.
    virtual bool InternalRecordShown() const { return true; }
    // Whether the record being filtered (state dsFilter) is accepted.
    virtual bool FilterRecord();
    // The filter text or options changed (kinds compile their filter here).
    virtual void FilterChanged() {}

    void CheckActive() const;
    void CheckBiDirectional() const;

private:
    void CreateFields();
    bool RecordAccepted();
    int SeekAccepted(int From, int Step);
    void RestoreCurrent();
    void SetCurrent(int Index);
    void SetNoRecord();
    void RefreshAfterFilterChange();
    QList<TField *> KeyFieldList(const QString &KeyFields) const;
    bool RecordMatches(const QList<TField *> &Fields, const QStringList &Keys,
                       TLocateOptions Options) const;
    QStringList KeyTexts(const QList<TField *> &Fields, const QList<Variant> &KeyValues) const;

    TDataSetState m_state = dsInactive;
    TFieldDefs m_fieldDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    int m_index = -1;
    bool m_bof = true;
    bool m_eof = true;
    QList<Variant> m_buffer;
    QString m_filter;
    bool m_filtered = false;
    TFilterOptions m_filterOptions;
    FilterRecordEvent m_onFilterRecord;
};
