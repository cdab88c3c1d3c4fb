#pragma once

#include <QString>

class QWidget;

// The control an editor popup was opened on, seen the same way whether it
// is a one-line edit box, a memo, a code box or a combo box. Only the first
// three are text boxes: the clipboard commands act on them alone.
class EditorsPopupControl
{
public:
    // The clipboard commands by the popup items' tags.
    enum Command { CmdUndo = 1, CmdCut, CmdCopy, CmdPaste, CmdDelete, CmdSelectAll };

    explicit EditorsPopupControl(QWidget *control);

    bool IsTextBox() const;
    bool CanUndo() const;
    bool HasSelection() const { return SelectionLength() > 0; }
    int SelectionLength() const;
    // The selection's start, or the caret; characters counted from 0.
    int Position() const;
    QString SelectedText() const;
    QString Text() const;
    // The control's Tag; 100 means "no Values item".
    int Tag() const;

    void Run(Command command);
    // Replaces the selection or inserts at the caret (a combo box's text box
    // too); leaves the new text selected when selectNew is set.
    void ReplaceSelection(const QString &text, bool selectNew = false);

private:
    QWidget *m_control;
};
