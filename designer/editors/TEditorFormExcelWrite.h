#pragma once

#include "designer/editors/TEditorFormExcelValues.h"

// The editor of the spreadsheet write action: its cells and the values written into them.
class TEditorFormExcelWrite : public TEditorFormExcelValues
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormExcelWrite(QWidget *parent = nullptr)
        : TEditorFormExcelValues(false, parent)
    {
    }
};
