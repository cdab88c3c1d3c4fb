#pragma once

#include "designer/editors/TEditorFormDb.h"

class CodeEditor;
class TqzValueListEditor;

// The statement action's editor: the statement and its parameters, rebuilt
// from the statement each time their page is shown.
class TEditorFormDbExecute : public TEditorFormDb
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbExecute(QWidget *parent = nullptr);

    void RefreshParameters();

    CodeEditor *eSQL = nullptr;
    TqzValueListEditor *eParameters = nullptr;
};
