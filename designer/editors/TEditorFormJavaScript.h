#pragma once

#include "designer/editors/TActionEditFrame.h"

class AppendingStringGrid;
class CodeEditor;

// The editor of the JavaScript action: the script on one page, the files
// it includes on another, each row with a "..." that picks a file.
class TEditorFormJavaScript : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormJavaScript(QWidget *parent = nullptr);

    CodeEditor *eScript = nullptr;
    AppendingStringGrid *eInclude = nullptr;

    // The row's "...": a chosen file goes into that row.
    void eIncludeEditButtonClick(int row);

protected:
    EditorBindings Bindings() const override;
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    void addEditButtons();
};
