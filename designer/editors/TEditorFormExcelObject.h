#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the spreadsheet object action: the workbook's file name.
class TEditorFormExcelObject : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormExcelObject(QWidget *parent = nullptr);
};
