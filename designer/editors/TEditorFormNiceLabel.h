#pragma once

#include "designer/editors/LabelEditFrame.h"

class QCheckBox;

// The editor of the NiceLabel action: label file, printer, port, copies and
// engine version, the variable mapping (which "Load variables from label"
// fills from the label file through the label engine) and the preview.
class TEditorFormNiceLabel : public LabelEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormNiceLabel(QWidget *parent = nullptr);

    QLineEdit *eVersion = nullptr;
    QPushButton *Button2 = nullptr;

    // "Load variables from label": the rows become the variables the label
    // asks values for; a failure is shown and the rows read so far stay.
    void Button2Click();
};
