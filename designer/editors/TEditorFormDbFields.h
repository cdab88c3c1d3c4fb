#pragma once

#include "designer/editors/TEditorFormDb.h"

#include <memory>

class TDataSet;
class TableNameCombo;
class TqzValueListEditor;
class QVBoxLayout;

// The base of the field-mapping editors (insert, delete, update, empty
// table): a table box (quoted names, typed names looked up as they are) and
// a page of rows, one per field of the table. Every change of the table
// name refreshes the rows from the table's fields, keeping typed values.
class TEditorFormDbFields : public TEditorFormDb
{
    Q_OBJECT

public:
    // The page of the rows: its object name and caption, the heading above
    // the grid, the column titles and the list property it is bound to
    // (none when empty).
    struct FieldsPage
    {
        QString Caption;
        QString Heading;
        QString ValueTitle;
        QString Property;
    };

    explicit TEditorFormDbFields(const FieldsPage &page, QWidget *parent = nullptr);
    ~TEditorFormDbFields() override;

    // Opens the first record of the table as typed, for its field names; a
    // failure shows "Error ... getting fields" and ends by the silent abort.
    virtual void OpenFieldsDataset();
    // A row for a field of the table.
    virtual void AddFieldKey(const QString &Key);
    // Rebuilds the rows from the table's fields, keeping the typed values;
    // a failure keeps the rows as they were.
    virtual void RefreshFieldRows();

    TableNameCombo *eTableName = nullptr;
    TqzValueListEditor *eParameters = nullptr;
    QWidget *tbFields = nullptr;

protected:
    void eDatabaseChange() override;
    // The layout of the rows' page, for controls a member adds below them.
    QVBoxLayout *FieldsLayout() const { return m_fieldsLayout; }

    std::unique_ptr<TDataSet> FDataset;

private:
    QVBoxLayout *m_fieldsLayout = nullptr;
};
