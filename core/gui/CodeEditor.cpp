#include "core/gui/CodeEditor.h"

#include "core/gui/ExprLexer.h"
#include "core/gui/TSynExprSyn.h"

#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// The SQL boxes' colours: comments green, keywords navy, numbers blue,
// strings red.
QsciLexer *newSqlLexer(QObject *parent)
{
    auto *lexer = new QsciLexerSQL(parent);
    const QColor green(0x00, 0x80, 0x00), navy(0x00, 0x00, 0x80), blue(0x00, 0x00, 0xFF), red(0xFF, 0x00, 0x00);
    for (int style : {QsciLexerSQL::Comment, QsciLexerSQL::CommentLine, QsciLexerSQL::CommentDoc,
                      QsciLexerSQL::CommentLineHash})
        lexer->setColor(green, style);
    lexer->setColor(navy, QsciLexerSQL::Keyword);
    lexer->setColor(blue, QsciLexerSQL::Number);
    lexer->setColor(red, QsciLexerSQL::SingleQuotedString);
    lexer->setColor(red, QsciLexerSQL::DoubleQuotedString);
    return lexer;
}

} // namespace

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
    m_editor->installEventFilter(this);
    applyFont();
    connect(m_editor, &QsciScintilla::userListActivated, this,
            [this](int, const QString &word) { ReplaceSelection(word); });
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
        lexer = newSqlLexer(m_editor);
    else if (language == JavaScript)
        lexer = new QsciLexerJavaScript(m_editor);
    else if (language == Expression)
        lexer = new ExprLexer(m_editor);
    else if (language == Xml)
        lexer = new QsciLexerXML(m_editor);
    else if (language == Json)
        lexer = new QsciLexerJSON(m_editor);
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
        if (qobject_cast<ExprLexer *>(lexer)) {
            QFont bold = m_font;
            bold.setBold(true);
            lexer->setFont(bold, TSynExprSyn::tkKey);
        }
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

void CodeEditor::SetOneLine(bool oneLine)
{
    m_oneLine = oneLine;
    m_editor->setWrapMode(oneLine ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    if (oneLine) {
        SetLineNumbers(false);
        m_editor->setMarginWidth(1, 0);
        m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void CodeEditor::SetCompletionSource(CompletionSource source)
{
    m_completionSource = std::move(source);
}

QStringList CodeEditor::ShowCompletion()
{
    if (!m_completionSource)
        return {};
    QStringList words;
    try {
        const int caret = characterAt(int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
        words = m_completionSource(Text(), caret);
    } catch (const std::exception &) {
        return {};
    }
    if (!words.isEmpty())
        m_editor->showUserList(1, words);
    return words;
}

bool CodeEditor::CompletionShown() const
{
    return m_editor->isListActive();
}

bool CodeEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_completionSource && key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) {
            ShowCompletion();
            return true;
        }
    }
    if (m_oneLine && watched == m_editor && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // One line holds one expression: these keys insert nothing.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CodeEditor::CanUndo() const
{
    return m_editor->isUndoAvailable();
}

void CodeEditor::Undo()
{
    m_editor->undo();
}

void CodeEditor::Cut()
{
    m_editor->cut();
}

void CodeEditor::Copy()
{
    m_editor->copy();
}

void CodeEditor::Paste()
{
    m_editor->paste();
}

void CodeEditor::SelectAll()
{
    m_editor->selectAll(true);
}

void CodeEditor::DeleteSelection()
{
    m_editor->removeSelectedText();
}

int CodeEditor::characterAt(int bytePosition) const
{
    return int(QString::fromUtf8(m_editor->text().toUtf8().left(bytePosition)).size());
}

int CodeEditor::byteAt(int characterPosition) const
{
    return int(m_editor->text().left(characterPosition).toUtf8().size());
}

int CodeEditor::SelectionStart() const
{
    return characterAt(int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)));
}

int CodeEditor::SelectionLength() const
{
    const int end = characterAt(int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)));
    return end - SelectionStart();
}

QString CodeEditor::SelectedText() const
{
    return m_editor->selectedText();
}

void CodeEditor::SetSelection(int start, int length)
{
    const long anchor = byteAt(start);
    const long caret = byteAt(start + length);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, anchor, caret);
}

void CodeEditor::ReplaceSelection(const QString &text)
{
    m_editor->replaceSelectedText(text);
}
