#pragma once

#include "designer/editors/TDetailsEditFrame.h"

class QPlainTextEdit;

// The editor of the write-to-file action. The text is edited as lines and
// stored as the memo's whole text, every line followed by a line break.
class TEditorFormWriteToFile : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormWriteToFile(QWidget *parent = nullptr);

    QPlainTextEdit *eText = nullptr;

    // The memo's lines as one stored text: each line ends with a line
    // break; no lines give an empty text.
    static QString MemoText(const QString &shown);
    // A stored text as the memo shows it: one line per line of the text,
    // a final line break closing the last line rather than opening another.
    static QString ShownText(const QString &stored);

protected:
    void LoadFromAction() override;
    void SaveToAction() override;
};
