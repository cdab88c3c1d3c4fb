#pragma once

#include "designer/editors/TEditorFormServiceSave.h"

// The save editor of the point-of-sale services: which of the script's object actions
// it sends, and whether as a new object.
class TEditorFormOpenSolutionSave : public TEditorFormServiceSave
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormOpenSolutionSave(QWidget *parent = nullptr);
};
