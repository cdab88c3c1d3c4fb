#pragma once

#include "designer/editors/TEditorFormDbFields.h"

// The delete action's editor: the key values of the rows to delete.
class TEditorFormDbDelete : public TEditorFormDbFields
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbDelete(QWidget *parent = nullptr);
};
