#pragma once

#include <QListWidget>
#include <QStringList>

#include <functional>
#include <optional>

class CodeEditor;

// The completion proposal of a code box: typing "." or Ctrl+Space asks the
// source for the lines that fit the caret and lists them under it. The list
// is limited to the lines whose identifier begins with the word typed since
// it opened; Enter (or a double click) replaces that word with the chosen
// line's identifier, Esc closes the list, and so does typing a character
// that ends a word ("()[]. " and the like) or leaving the box.
class CodeCompletionPopup : public QListWidget
{
    Q_OBJECT

public:
    // The lines for the box's text with the caret at a character position;
    // nothing opens no proposal.
    using Source = std::function<std::optional<QStringList>(const QString &Text, int Caret)>;
    // How a line is shown and what accepting it inserts.
    using LineText = std::function<QString(const QString &Line)>;

    CodeCompletionPopup(CodeEditor *Editor, Source LineSource, LineText Display, LineText Inserted);

    // Asks the source and opens the proposal; false when nothing is shown.
    bool Execute();
    // The lines listed now, in order.
    QStringList ShownLines() const;
    // Puts the current line's identifier in place of the word at the caret.
    void Accept();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int wordStart() const;
    int caret() const;
    void filter();
    void place();
    void moveCurrent(int rows);
    bool keyPressed(class QKeyEvent *event);

    CodeEditor *m_editor;
    // Where the box takes its keys and focus.
    QWidget *m_surface;
    Source m_source;
    LineText m_display;
    LineText m_inserted;
    QStringList m_lines;
    int m_start = 0;
};
