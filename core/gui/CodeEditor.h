#pragma once

#include <QFont>
#include <QWidget>

class QsciScintilla;

// The one box for code, SQL and expressions in every program: a thin
// wrapper over the Scintilla editing component, so the rest of the code
// never names it. Plain text in and out, read-only, line numbers, a
// highlighting choice and the font.
class CodeEditor : public QWidget
{
    Q_OBJECT

public:
    enum Language { PlainText, Sql, JavaScript };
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

signals:
    void textChanged();

private:
    void applyFont();
    void updateLineNumberWidth();

    QsciScintilla *m_editor;
    Language m_language = PlainText;
    QFont m_font;
    bool m_lineNumbers = false;
};
