#pragma once

#include "platform/data/TMemoryDataSet.h"

// The rows an insert or update action wrote, kept after the run so that
// later actions read them as the action's values: the action edits a row
// here (its fields convert what they are given), writes it through a
// statement, and then puts the row as the database stored it in its place.
// Query datasets are read-only, so the rows live in memory.
class WrittenRowsDataSet : public TMemoryDataSet
{
    Q_OBJECT

public:
    // Opened, empty, with the given columns.
    explicit WrittenRowsDataSet(const TFieldDefs &columns, QObject *parent = nullptr);
    ~WrittenRowsDataSet() override;

    // Appends a row of values as they are (one per column), unconverted;
    // the cursor stays where it was.
    void AppendRow(const QList<Variant> &values);
    // Replaces the values of the current row (in browse state) as they are.
    void ReplaceCurrentRow(const QList<Variant> &values);
    // The values of a dataset's current row (its edit buffer while it is
    // edited), one per column.
    static QList<Variant> CurrentRow(const TDataSet *dataset);

    // An action value read from the current row: the column whose name
    // without blanks matches, letter case aside; the empty text for NULL;
    // the text "Field <name> not found" when no column matches. Nothing is
    // raised: these actions answer their complaints as values.
    static Variant ActionValue(const WrittenRowsDataSet *dataset, const QString &name);
};
