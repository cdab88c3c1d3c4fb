#pragma once

#include "designer/editors/TEditorFormDbIterator.h"

class QCheckBox;
class TableNameCombo;
class TqzValueListEditor;

// The search action's editor: a table, one row per field of it with the
// value to search for, and whether the child actions run when nothing is
// found. The field rows follow the table name.
class TEditorFormDbSearch : public TEditorFormDbIterator
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbSearch(QWidget *parent = nullptr);

    void OpenTestDataset() override;
    // Rebuilds the rows from the fields of the table (its name expanded),
    // keeping the values typed for fields that remain; a failure is shown
    // and keeps the rows.
    void RefreshSearchFields();

    TableNameCombo *eTableName = nullptr;
    TqzValueListEditor *eSearchFields = nullptr;
    QCheckBox *cbNot = nullptr;

protected:
    void eDatabaseChange() override;
};
