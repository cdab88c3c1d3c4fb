#pragma once

#include "core/values/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;

// What an import did: rows written (inserted, updated or deleted, and rows
// to delete that were not there) and rows that failed, each failure with
// its message. Rows skipped in "SKIP" mode count in neither.
struct TImportResult
{
    int Done = 0;
    int Failed = 0;
    QStringList Errors;

    int Count() const { return Done + Failed; }
};

// Where imported rows go. The import finds rows by key through the target
// (which reads the keys once, not the table per row), then writes one row
// at a time; a failing row is cancelled and the import goes on.
class TImportTarget
{
public:
    virtual ~TImportTarget() = default;

    // Before the first row. With Lookup the target reads the key columns of
    // its rows so that FindKey answers without searching the table.
    virtual void Begin(const QStringList &KeyFields, bool Lookup) = 0;
    // Whether a row has these key values, compared as text without regard
    // to case; a found row is the one EditRow and DeleteRow act on.
    virtual bool FindKey(const QList<Variant> &KeyValues) = 0;
    virtual void AppendRow() = 0;
    virtual void EditRow() = 0;
    virtual void DeleteRow() = 0;
    // Raises when the column does not exist.
    virtual void SetValue(const QString &Column, const Variant &Value) = 0;
    virtual void PostRow() = 0;
    virtual void CancelRow() = 0;
    // After the last row, also when the import ends with an error: rows
    // written so far are kept.
    virtual void End() = 0;

    // The text by which keys compare: each value as text, case-folded.
    static QString KeyText(const QList<Variant> &KeyValues);
};

// Copies the source from its current row to its end into the target.
// Fields names, by position, the target column of each source column
// ("[SKIP]" leaves it out); KeyFields the key columns (among Fields); Mode,
// compared exactly, is "SKIP", "OVERWRITE", "DELETE" or anything else for
// insert. Null source values are not written. Each failed row is cancelled,
// counted as failed and told to OnError. An error outside a row (bad
// settings, a source that cannot move) ends the import with that error.
TImportResult ImportDataset(TDataSet *SourceDataset, TImportTarget &Target, const QString &Fields,
                            const QString &KeyFields, const QString &Mode,
                            const std::function<void(const QString &)> &OnError = {});

// The same with a dataset as the target (its bookmarks must stay valid
// while other rows are appended and deleted).
TImportResult ImportDataset(TDataSet *SourceDataset, TDataSet *Target, const QString &Fields,
                            const QString &KeyFields, const QString &Mode,
                            const std::function<void(const QString &)> &OnError = {});
