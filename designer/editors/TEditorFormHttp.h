#pragma once

#include "core/gui/CodeEditor.h"
#include "designer/editors/TDetailsEditFrame.h"

#include <QStringList>

class QTableWidget;

// The editor of the HTTP action. Besides its plain rows it has the header
// grid (one row per "name=value" header; rows without a name are dropped
// on save) and the mock-up answer, highlighted as XML or JSON by its first
// character.
class TEditorFormHttp : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormHttp(QWidget *parent = nullptr);

    QTableWidget *eHeaders = nullptr;
    CodeEditor *eMockupResponse = nullptr;

    // The header lines of the grid's rows: "name=value" for every row whose
    // name is not empty, in row order.
    QStringList HeaderLines() const;
    // One row per header line (name, value); a single empty row for none.
    void SetHeaderLines(const QStringList &lines);

    // The highlighting the mock-up text asks for: XML when it begins with
    // "<", JSON when with "{" or "["; otherwise the current one stays.
    static CodeEditor::Language MockupHighlighting(const QString &text, CodeEditor::Language current);

    // Each time the grid opens its in-place editor: the editor gets the
    // shared popup, which it then offers only in the value column.
    void eHeadersGetEditText(QWidget *editor, int column);
    void eMockupResponseChange();

protected:
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    void addHeaderRowAtEnd();
};
