#pragma once

#include "designer/editors/TEditorFormExcelValues.h"

// The editor of the spreadsheet read action: its cells and the names they are offered under.
class TEditorFormExcelRead : public TEditorFormExcelValues
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormExcelRead(QWidget *parent = nullptr)
        : TEditorFormExcelValues(true, parent)
    {
    }
};
