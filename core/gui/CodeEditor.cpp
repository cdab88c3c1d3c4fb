#include "core/gui/CodeEditor.h"

#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QVBoxLayout>

CodeEditor::CodeEditor(QWidget *parent)
    : QWidget(parent)
    , m_editor(new QsciScintilla(this))
    , m_font(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    setFocusProxy(m_editor);
    m_editor->setUtf8(true);
    m_editor->setMarginWidth(1, 0); // no symbol margin
    m_editor->setMarginLineNumbers(0, false);
    m_editor->setMarginWidth(0, 0);
    applyFont();
    connect(m_editor, &QsciScintilla::textChanged, this, [this] {
        updateLineNumberWidth();
        emit textChanged();
    });
}

CodeEditor::~CodeEditor()
{
    // The lexer belongs to the editor widget, which deletes it with itself.
}

QString CodeEditor::Text() const
{
    return m_editor->text();
}

void CodeEditor::SetText(const QString &text)
{
    m_editor->setText(text);
}

bool CodeEditor::ReadOnly() const
{
    return m_editor->isReadOnly();
}

void CodeEditor::SetReadOnly(bool readOnly)
{
    m_editor->setReadOnly(readOnly);
}

void CodeEditor::SetLineNumbers(bool show)
{
    m_lineNumbers = show;
    m_editor->setMarginLineNumbers(0, show);
    updateLineNumberWidth();
}

void CodeEditor::SetHighlighting(Language language)
{
    if (language == m_language)
        return;
    m_language = language;
    QsciLexer *old = m_editor->lexer();
    QsciLexer *lexer = nullptr;
    if (language == Sql)
        lexer = new QsciLexerSQL(m_editor);
    else if (language == JavaScript)
        lexer = new QsciLexerJavaScript(m_editor);
    m_editor->setLexer(lexer);
    delete old;
    applyFont();
}

void CodeEditor::SetEditorFont(const QFont &font)
{
    m_font = font;
    applyFont();
}

void CodeEditor::applyFont()
{
    // A lexer keeps a font per style; without one the editor's own counts.
    if (QsciLexer *lexer = m_editor->lexer()) {
        lexer->setDefaultFont(m_font);
        lexer->setFont(m_font);
    } else {
        m_editor->setFont(m_font);
    }
    m_editor->setMarginsFont(m_font);
    updateLineNumberWidth();
}

void CodeEditor::updateLineNumberWidth()
{
    if (!m_lineNumbers) {
        m_editor->setMarginWidth(0, 0);
        return;
    }
    // Room for the digits of the last line and one more.
    const QString digits = QString::number(qMax(m_editor->lines(), 1));
    m_editor->setMarginWidth(0, QStringLiteral("0") + QString(digits.size(), u'9'));
}
