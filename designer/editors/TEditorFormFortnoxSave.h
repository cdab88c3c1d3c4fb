#pragma once

#include "designer/editors/TEditorFormServiceSave.h"

// The save editor of the accounting service: which of the script's object actions
// it sends, and whether as a new object.
class TEditorFormFortnoxSave : public TEditorFormServiceSave
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFortnoxSave(QWidget *parent = nullptr);
};
