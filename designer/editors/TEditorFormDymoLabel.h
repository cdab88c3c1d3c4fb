#pragma once

#include "designer/editors/LabelEditFrame.h"

// The editor of the DYMO label action: label file, printer, copies and the
// mapping of the label's fields to value templates.
class TEditorFormDymoLabel : public LabelEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDymoLabel(QWidget *parent = nullptr);
};
