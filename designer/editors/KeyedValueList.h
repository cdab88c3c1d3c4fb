#pragma once

#include "designer/TqzValueListEditor.h"

// A value list whose names are edited too: Insert adds an empty row at the
// end, Ctrl+Delete removes the current row. Names stay editable after the
// rows were replaced once EnableKeyEditing ran.
class KeyedValueList : public TqzValueListEditor
{
    Q_OBJECT

public:
    explicit KeyedValueList(QWidget *parent = nullptr);

    // Makes the names of the rows present editable.
    void EnableKeyEditing();
    void AddRow();
    void DeleteCurrentRow();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
