/*
 * Runs an import as one pass over the source, driving the target through Begin, then per row
 * FindKey, AppendRow, EditRow or DeleteRow, SetValue and PostRow, and finally End. The settings
 * are checked before Begin, so a bad field list leaves the target untouched. Errors are split by
 * two nested try blocks: the inner one turns a row's error into a counted failure, the outer one
 * closes the target and passes the error on. The dataset overload wraps its target and runs the
 * same loop.
 */
#include "connections/ImportDataset.h"

#include "connections/ConnectionTexts.h"
#include "connections/DataSetImportTarget.h"
#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"

namespace {

enum class ImportMode { Insert, Skip, Overwrite, Delete };

ImportMode modeOf(const QString &mode)
{
    // The comparison is case-sensitive, so "skip" in lower case falls through to Insert.
    if (mode == QLatin1String("SKIP"))
        return ImportMode::Skip;
    if (mode == QLatin1String("OVERWRITE"))
        return ImportMode::Overwrite;
    if (mode == QLatin1String("DELETE"))
        return ImportMode::Delete;
    return ImportMode::Insert;
}

QStringList splitTrimmed(const QString &text)
{
    // Empty items are kept because a position in the list is a source column: "A,,B" gives three
    // items, with B at 2. An empty text gives one empty item.
    QStringList items;
    for (const QString &item : text.split(u','))
        items.append(item.trimmed());
    return items;
}

// Source column of each key: the key's position in the target list.
QList<int> keySourceColumns(const QStringList &targets, const QStringList &keys)
{
    QList<int> columns;
    for (const QString &key : keys) {
        // With targets "ID,[SKIP],Name" the key "Name" gives source column 2. The match is
        // case-sensitive, and a name listed twice gives its first position.
        const int position = int(targets.indexOf(key));
        if (position < 0)
            throw Exception(ConnectionTexts::ImportKeyNotInFields.arg(key));
        columns.append(position);
    }
    return columns;
}

// Raises when a target has no source column at its position: with three targets and two source
// columns, i = 2 fails as 2 >= 2. Skipped positions may lie beyond the last source column, since
// they are not read.
void checkSourceColumns(const QStringList &targets, const TDataSet &source)
{
    for (int i = 0; i < targets.size(); ++i) {
        if (targets[i] != ConnectionTexts::ImportSkip && i >= source.FieldCount())
            throw Exception(
                ConnectionTexts::ImportFieldWithoutSource.arg(targets[i]).arg(source.FieldCount()));
    }
}

QString messageOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

// Values of different types match when their texts do. Any index of keys has to be built with this
// same function, or FindKey misses rows.
QString TImportTarget::KeyText(const QList<Variant> &KeyValues)
{
    QString text;
    for (const Variant &value : KeyValues) {
        text += value.toText().toCaseFolded();
        text += QChar(0x1F); // unit separator: keeps ("a","bc") apart from ("ab","c")
    }
    return text;
}

TImportResult ImportDataset(TDataSet *SourceDataset, TImportTarget &Target, const QString &Fields,
                            const QString &KeyFields, const QString &Mode,
                            const std::function<void(const QString &)> &OnError)
{
    const QStringList targets = splitTrimmed(Fields);
    QStringList keys;
    // Empty items are dropped here, unlike in Fields, so an empty KeyFields yields no keys rather
    // than one key without a name.
    for (const QString &key : splitTrimmed(KeyFields)) {
        if (!key.isEmpty())
            keys.append(key);
    }
    const ImportMode mode = modeOf(Mode);
    const bool lookup = mode != ImportMode::Insert;
    // Without keys every row would match the first one: a delete import
    // would empty the table row by row.
    if (lookup && keys.isEmpty())
        throw Exception(ConnectionTexts::ImportNeedsKeys.arg(Mode));
    // An insert import does no lookup, so its keys are not checked against Fields.
    const QList<int> keyColumns = lookup ? keySourceColumns(targets, keys) : QList<int>();
    checkSourceColumns(targets, *SourceDataset);

    TImportResult result;
    Target.Begin(keys, lookup);
    try {
        while (!SourceDataset->Eof()) {
            try {
                bool found = false;
                if (lookup) {
                    QList<Variant> keyValues;
                    for (int column : keyColumns)
                        keyValues.append(SourceDataset->Fields(column)->Value());
                    found = Target.FindKey(keyValues);
                }
                bool write = true;
                if (mode == ImportMode::Skip && found) {
                    write = false;
                } else if (mode == ImportMode::Delete) {
                    if (found)
                        Target.DeleteRow();
                    // Counted only after DeleteRow has returned, so a delete that raises counts as
                    // failed and not also as done.
                    ++result.Done;
                    write = false;
                } else if (mode == ImportMode::Overwrite && found) {
                    Target.EditRow();
                } else {
                    Target.AppendRow();
                }
                if (write) {
                    for (int i = 0; i < targets.size(); ++i) {
                        if (targets[i] == ConnectionTexts::ImportSkip)
                            continue;
                        const Variant value = SourceDataset->Fields(i)->Value();
                        // SetValue is not called for a null or empty value, so an overwrite import
                        // cannot clear a column this way.
                        if (!value.isNull() && !value.isEmpty())
                            Target.SetValue(targets[i], value);
                    }
                    Target.PostRow();
                    ++result.Done;
                }
            } catch (const std::exception &error) {
                // This also runs when FindKey or DeleteRow raised, so a target has to accept
                // CancelRow with no row begun. An error raised here or by OnError reaches the
                // outer handler and ends the import.
                Target.CancelRow();
                const QString message = messageOf(error);
                ++result.Failed;
                result.Errors.append(message);
                if (OnError)
                    OnError(message);
            }
            // Stands outside the inner try: a source that fails to move would otherwise stay on
            // the same row and fail again without end.
            SourceDataset->Next();
        }
    } catch (...) {
        try {
            Target.End();
        } catch (...) {
            // the first error is the one to report
        }
        throw;
    }
    // Called outside the try block, so an error raised by End does not lead to a second End.
    Target.End();
    return result;
}

TImportResult ImportDataset(TDataSet *SourceDataset, TDataSet *Target, const QString &Fields,
                            const QString &KeyFields, const QString &Mode,
                            const std::function<void(const QString &)> &OnError)
{
    DataSetImportTarget target(Target);
    return ImportDataset(SourceDataset, target, Fields, KeyFields, Mode, OnError);
}
