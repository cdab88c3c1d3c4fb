#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMenu;
class QPixmap;
class QsciScintilla;

// The one box for code, SQL and expressions in every program: a thin
// wrapper over the Scintilla editing component, so the rest of the code
// never names it. Plain text in and out, read-only, line numbers, a
// highlighting choice and the font; for the boxes that need them, the caret
// and the view by lines, and a margin of line marks.
class CodeEditor : public QWidget
{
    Q_OBJECT

public:
    enum Language { PlainText, Sql, JavaScript, Expression, Xml, Json, ReportScript };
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

    // How many columns a tab advances.
    int TabWidth() const;
    void SetTabWidth(int width);

    // The colour the highlighting gives the character at a position (as
    // below), whatever the view shows.
    QColor HighlightColorAt(int position) const;

    // Shows this menu for the box instead of its own.
    void SetContextMenu(QMenu *menu);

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

    // Lines count from 0; line breaks are not part of a line's text.
    int LineCount() const;
    QString LineText(int line) const;
    // The text split at its line breaks; an empty text has no lines.
    QStringList Lines() const;

    int CaretPosition() const;
    void SetCaretPosition(int position);
    int CaretLine() const;
    // Puts the caret at the start of the line.
    void SetCaretLine(int line);
    // Where the caret stands, in the box's own coordinates: a list shown
    // under the caret starts at its bottom.
    QRect CaretRect() const;

    int FirstVisibleLine() const;
    void SetFirstVisibleLine(int line);
    // How many whole lines the view shows.
    int LinesInView() const;
    void EnsureLineVisible(int line);

    // Line marks: a margin left of the text shows the glyphs of the marks of
    // each line, and a mark may colour its whole line. A width of 0 hides
    // the margin.
    int MarkMarginWidth() const { return m_markMarginWidth; }
    void SetMarkMarginWidth(int width);
    // A new kind of mark: its glyph in the margin (none when null), and the
    // background and text colours of its lines (none when invalid). Returns
    // its number.
    int DefineLineMark(const QPixmap &glyph, const QColor &background = QColor(), const QColor &foreground = QColor());
    void AddLineMark(int line, int mark);
    // The marks of a line, in the order they were defined.
    QList<int> LineMarks(int line) const;
    void ClearLineMarks();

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
    // A click in the mark margin, with the line clicked.
    void MarginClicked(int line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Runs after every change of the text, also while the box's signals are
    // blocked (a text loaded quietly still changes what depends on it).
    virtual void ContentsChanged() {}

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

    // The component's markers and indicator behind one line mark; -1 where
    // the mark has no such part.
    struct LineMarkParts
    {
        int glyph = -1;
        int background = -1;
        int foreground = -1;
    };
    QList<LineMarkParts> m_lineMarks;
    int m_markMarginWidth = 0;
};
