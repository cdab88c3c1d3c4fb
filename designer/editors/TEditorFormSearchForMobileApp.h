#pragma once

#include "designer/editors/TEditorFormTableToMobileApp.h"

// The editor of the action that searches a table for the mobile app: the
// table editor's settings and the value to search for in each field of the
// table. Before saving, search values for text fields are checked for their
// quotes.
class TEditorFormSearchForMobileApp : public TEditorFormTableToMobileApp
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSearchForMobileApp(QWidget *parent = nullptr);

    // Rebuilds the search rows from the fields of the chosen table, keeping
    // the values typed for fields that remain; a failure is shown and keeps
    // the rows.
    void RefreshSearchFields();

    TqzValueListEditor *eSearchFields = nullptr;

protected:
    void SaveToAction() override;
    void eTableNameChange() override;
};
