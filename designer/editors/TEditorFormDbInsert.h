#pragma once

#include "designer/editors/TEditorFormDbFields.h"

class QCheckBox;

// The insert action's editor: a value for each field of the new row.
class TEditorFormDbInsert : public TEditorFormDbFields
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbInsert(QWidget *parent = nullptr);

    QCheckBox *cbNull = nullptr;
};
