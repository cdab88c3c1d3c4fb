#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>

class QsciScintilla;

// The one box for code, SQL and expressions in every program: a thin
// wrapper over the Scintilla editing component, so the rest of the code
// never names it. Plain text in and out, read-only, line numbers, a
// highlighting choice and the font.
class CodeEditor : public QWidget
{
    Q_OBJECT

public:
    enum Language { PlainText, Sql, JavaScript, Expression, Xml, Json };
    Q_ENUM(Language)

    explicit CodeEditor(QWidget *parent = nullptr);
    ~CodeEditor() override;

    QString Text() const;
    void SetText(const QString &text);

    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

    // A margin with the line numbers, as wide as the largest number needs.
    bool LineNumbers() const { return m_lineNumbers; }
    void SetLineNumbers(bool show);

    Language Highlighting() const { return m_language; }
    void SetHighlighting(Language language);

    // The font of all text, whatever the highlighting.
    QFont EditorFont() const { return m_font; }
    void SetEditorFont(const QFont &font);

    // A box for one expression: no margin, long lines wrapped, and Enter,
    // Tab and their shifted forms insert nothing.
    bool OneLine() const { return m_oneLine; }
    void SetOneLine(bool oneLine);

    // Editing as the clipboard commands of text boxes do it. Positions are
    // characters of Text(), counted from 0.
    bool CanUndo() const;
    void Undo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    void DeleteSelection();
    int SelectionStart() const;
    int SelectionLength() const;
    QString SelectedText() const;
    void SetSelection(int start, int length);
    // Replaces the selection (or inserts at the caret) and leaves the caret
    // after the new text.
    void ReplaceSelection(const QString &text);

    // Code completion: Ctrl+Space asks the source for the words that fit the
    // text at the caret (a position as above) and offers them in a list; the
    // chosen word is inserted at the caret. An empty answer, or a source that
    // raises, shows nothing.
    using CompletionSource = std::function<QStringList(const QString &text, int caret)>;
    void SetCompletionSource(CompletionSource source);
    // What the key does; returns the words offered.
    QStringList ShowCompletion();
    bool CompletionShown() const;

signals:
    void textChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFont();
    void updateLineNumberWidth();
    int characterAt(int bytePosition) const;
    int byteAt(int characterPosition) const;

    QsciScintilla *m_editor;
    Language m_language = PlainText;
    QFont m_font;
    bool m_lineNumbers = false;
    bool m_oneLine = false;
    CompletionSource m_completionSource;
};
