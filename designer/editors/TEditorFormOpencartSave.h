#pragma once

#include "designer/editors/TEditorFormServiceSave.h"

// The save editor of the shop: which of the script's object actions
// it sends, and whether as a new object.
class TEditorFormOpencartSave : public TEditorFormServiceSave
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormOpencartSave(QWidget *parent = nullptr);
};
