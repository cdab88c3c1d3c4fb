/*
 * Gives edit boxes, memos, code boxes and, in part, combo boxes one common interface by trying a
 * qobject_cast to one class after another and forwarding to the first that fits. Nothing is
 * cached: a query asks the widget afresh, so answers follow edits made in between. A null pointer
 * or a widget of another class fails the casts and yields false, 0, an empty string or no action.
 * The widget is not owned and its deletion goes unnoticed, so an object of this class must not
 * outlive its control.
 */
#include "designer/EditorsPopupControl.h"

#include "core/gui/CodeEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVariant>

EditorsPopupControl::EditorsPopupControl(QWidget *control)
    : m_control(control)
{
}

bool EditorsPopupControl::IsTextBox() const
{
    return qobject_cast<QLineEdit *>(m_control) || qobject_cast<QPlainTextEdit *>(m_control)
        || qobject_cast<CodeEditor *>(m_control);
}

bool EditorsPopupControl::CanUndo() const
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_control))
        return edit->isUndoAvailable();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(m_control))
        return memo->document()->isUndoAvailable();
    if (auto *code = qobject_cast<CodeEditor *>(m_control))
        return code->CanUndo();
    return false;
}

int EditorsPopupControl::SelectionLength() const
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_control))
        return int(edit->selectedText().size());
    if (auto *memo = qobject_cast<QPlainTextEdit *>(m_control)) {
        // QTextCursor keeps selectionStart at or before selectionEnd whichever way the user
        // dragged, so the length is never negative.
        const QTextCursor cursor = memo->textCursor();
        return cursor.selectionEnd() - cursor.selectionStart();
    }
    if (auto *code = qobject_cast<CodeEditor *>(m_control))
        return code->SelectionLength();
    return 0;
}

int EditorsPopupControl::Position() const
{
    // QLineEdit gives -1 as the selection start when nothing is selected, so the caret has to
    // stand in then.
    if (auto *edit = qobject_cast<QLineEdit *>(m_control))
        return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(m_control))
        return memo->textCursor().selectionStart();
    if (auto *code = qobject_cast<CodeEditor *>(m_control))
        return code->SelectionStart();
    return 0;
}

QString EditorsPopupControl::SelectedText() const
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_control))
        return edit->selectedText();
    // QTextCursor separates paragraphs with U+2029; the swap gives the same line ends as
    // toPlainText.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(m_control))
        return memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    if (auto *code = qobject_cast<CodeEditor *>(m_control))
        return code->SelectedText();
    return {};
}

QString EditorsPopupControl::Text() const
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_control))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(m_control))
        return memo->toPlainText();
    if (auto *code = qobject_cast<CodeEditor *>(m_control))
        return code->Text();
    if (auto *combo = qobject_cast<QComboBox *>(m_control))
        return combo->currentText();
    return {};
}

int EditorsPopupControl::Tag() const
{
    return m_control ? m_control->property("Tag").toInt() : 0;
}

void EditorsPopupControl::Run(Command command)
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_control)) {
        switch (command) {
        case CmdUndo: edit->undo(); break;
        case CmdCut: edit->cut(); break;
        case CmdCopy: edit->copy(); break;
        case CmdPaste: edit->paste(); break;
        // Without a selection del() removes the character right of the caret, while the memo's
        // removeSelectedText does nothing.
        case CmdDelete: edit->del(); break;
        case CmdSelectAll: edit->selectAll(); break;
        }
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(m_control)) {
        switch (command) {
        case CmdUndo: memo->undo(); break;
        case CmdCut: memo->cut(); break;
        case CmdCopy: memo->copy(); break;
        case CmdPaste: memo->paste(); break;
        case CmdDelete: memo->textCursor().removeSelectedText(); break;
        case CmdSelectAll: memo->selectAll(); break;
        }
    } else if (auto *code = qobject_cast<CodeEditor *>(m_control)) {
        switch (command) {
        case CmdUndo: code->Undo(); break;
        case CmdCut: code->Cut(); break;
        case CmdCopy: code->Copy(); break;
        case CmdPaste: code->Paste(); break;
        case CmdDelete: code->DeleteSelection(); break;
        case CmdSelectAll: code->SelectAll(); break;
        }
    }
}

void EditorsPopupControl::ReplaceSelection(const QString &text, bool selectNew)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(m_control);
    if (auto *combo = qobject_cast<QComboBox *>(m_control)) {
        edit = combo->lineEdit();
        // A combo box that is not editable has no line edit; setCurrentText then picks the item
        // with that text and changes nothing if there is none.
        if (!edit) {
            combo->setCurrentText(text);
            return;
        }
    }
    if (edit) {
        // The start is read before the insertion, which removes the selection and moves the caret.
        // With "bc" selected in "abcd" and "XYZ" inserted, start is 1 and selectNew marks 3
        // characters from there in "aXYZd".
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        edit->insert(text);
        if (selectNew)
            edit->setSelection(start, int(text.size()));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(m_control)) {
        QTextCursor cursor = memo->textCursor();
        const int start = cursor.selectionStart();
        cursor.insertText(text);
        if (selectNew) {
            // The first call drops the anchor at the start; the second moves the caret alone,
            // which spans the new text.
            cursor.setPosition(start);
            cursor.setPosition(start + int(text.size()), QTextCursor::KeepAnchor);
        }
        // The cursor is a copy: the document has changed already, but the memo shows the new caret
        // or selection only once it is handed back.
        memo->setTextCursor(cursor);
    } else if (auto *code = qobject_cast<CodeEditor *>(m_control)) {
        const int start = code->SelectionStart();
        code->ReplaceSelection(text);
        if (selectNew)
            code->SetSelection(start, int(text.size()));
    }
}
