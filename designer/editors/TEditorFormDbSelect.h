#pragma once

#include "designer/editors/TEditorFormDbIterator.h"

class CodeEditor;
class QLineEdit;
class TqzValueListEditor;

// The select action's editor: the statement, its parameters (rebuilt from
// the statement each time their page is shown), the test grid with the
// export of its records to the mock-up text, and that text.
class TEditorFormDbSelect : public TEditorFormDbIterator
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbSelect(QWidget *parent = nullptr);

    void OpenTestDataset() override;
    // The mock-up text from the grid's records: the field names, then one
    // line per record, values joined by ";" as they are (the mock-up reader
    // splits on ";"). A closed grid only clears it.
    void btnExportToMockupClick();
    void RefreshParameters();

    CodeEditor *eSQL = nullptr;
    QLineEdit *eNotFoundMessage = nullptr;
    TqzValueListEditor *eParameters = nullptr;
    QPushButton *btnExportToMockup = nullptr;
    CodeEditor *eMockupData = nullptr;
};
