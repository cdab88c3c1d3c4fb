#pragma once

#include "designer/editors/TEditorFormDbFields.h"

// The empty-table action's editor: only the table; the rows' page is
// hidden.
class TEditorFormDbEmptyTable : public TEditorFormDbFields
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbEmptyTable(QWidget *parent = nullptr);
};
