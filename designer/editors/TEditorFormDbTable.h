#pragma once

#include "designer/editors/TEditorFormDbIterator.h"

class QLineEdit;
class TableNameCombo;

// The table action's editor: a table picked from the database's list (or
// typed) and a record filter passed to the connection as typed.
class TEditorFormDbTable : public TEditorFormDbIterator
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbTable(QWidget *parent = nullptr);

    void OpenTestDataset() override;

    TableNameCombo *eTableName = nullptr;
    QLineEdit *eFilter = nullptr;

protected:
    void eDatabaseChange() override;
};
