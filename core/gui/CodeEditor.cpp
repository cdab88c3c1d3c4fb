/*
 * Wraps a QScintilla editor in a widget whose positions count characters, while the component
 * counts UTF-8 bytes; characterAt and byteAt translate between the two. Lexer, font and margin
 * width hang together: applyFont runs after a change of lexer or font and ends by resizing the
 * line number margin, which a text change does too. Line marks are indices into m_lineMarks, where
 * each entry bundles up to three markers of the component. Key presses reach eventFilter before
 * the component, which is how completion and the one-line mode take effect.
 */
#include "core/gui/CodeEditor.h"

#include "core/gui/ExprLexer.h"
#include "core/gui/ReportScriptLexer.h"
#include "core/gui/TSynExprSyn.h"

#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QRegularExpression>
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

// The margin of the line marks.
constexpr int MarkMargin = 1;

} // namespace

CodeEditor::CodeEditor(QWidget *parent)
    : QWidget(parent)
    , m_editor(new QsciScintilla(this))
    , m_font(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    // Focus given to this widget goes on to the inner editor, so callers need not know about it.
    setFocusProxy(m_editor);
    // The position conversions rely on this: they take the component's positions to be offsets
    // into UTF-8 text.
    m_editor->setUtf8(true);
    m_editor->setMarginWidth(1, 0); // no symbol margin
    m_editor->setMarginLineNumbers(0, false);
    m_editor->setMarginWidth(0, 0);
    m_editor->installEventFilter(this);
    applyFont();
    // A user list only reports the chosen word and inserts nothing itself, so the insertion
    // happens here.
    connect(m_editor, &QsciScintilla::userListActivated, this,
            [this](int, const QString &word) { ReplaceSelection(word); });
    // The margin is brought up to date before ContentsChanged and the signal run, so both find the
    // new layout.
    connect(m_editor, &QsciScintilla::textChanged, this, [this] {
        updateLineNumberWidth();
        ContentsChanged();
        emit textChanged();
    });
    // With an empty mask the margin shows no markers; DefineLineMark adds a bit for each glyph.
    m_editor->setMarginMarkerMask(MarkMargin, 0);
    m_editor->setMarginSensitivity(MarkMargin, true);
    connect(m_editor, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == MarkMargin)
            emit MarginClicked(line);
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
    // Remembered because the width is worked out again on later changes of text or font.
    m_lineNumbers = show;
    m_editor->setMarginLineNumbers(0, show);
    updateLineNumberWidth();
}

void CodeEditor::SetHighlighting(Language language)
{
    if (language == m_language)
        return;
    // The same language returns above, which saves building a lexer and styling the text again.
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
    else if (language == ReportScript)
        lexer = new ReportScriptLexer(m_editor);
    // The new lexer goes in before the old one is deleted, so the editor never refers to a deleted
    // object. A language without a branch above leaves null, which means plain text.
    m_editor->setLexer(lexer);
    delete old;
    // A new lexer comes with fonts of its own, so the chosen font has to be set again.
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
        // Without a style number this sets the font of all styles, so the bold keyword font below
        // must come after it.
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
    // The width is that of a sample text: 120 lines have three digits, so the sample is "0999",
    // four characters wide.
    m_editor->setMarginWidth(0, QStringLiteral("0") + QString(digits.size(), u'9'));
}

int CodeEditor::TabWidth() const
{
    return m_editor->tabWidth();
}

void CodeEditor::SetTabWidth(int width)
{
    m_editor->setTabWidth(width);
}

// Gives the colour the lexer assigns to the character at position, or the editor's own text colour
// when there is no lexer. It styles the whole document first, so its cost grows with the text.
QColor CodeEditor::HighlightColorAt(int position) const
{
    // The component styles the text lazily, as it comes into view.
    m_editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    const int style = int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, long(byteAt(position))));
    if (const QsciLexer *lexer = m_editor->lexer())
        return lexer->color(style);
    return m_editor->color();
}

void CodeEditor::SetContextMenu(QMenu *menu)
{
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // menu is the context object of the connection, so the connection ends when the menu is
    // destroyed.
    connect(m_editor, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &at) { menu->popup(m_editor->mapToGlobal(at)); });
}

int CodeEditor::LineCount() const
{
    return m_editor->lines();
}

QString CodeEditor::LineText(int line) const
{
    QString text = m_editor->text(line);
    // The component returns a line together with its line break, which can be one or two
    // characters long.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

QStringList CodeEditor::Lines() const
{
    const QString text = Text();
    // An empty text has no lines here, whereas LineCount gives 1 for it.
    if (text.isEmpty())
        return {};
    // The two-character break comes first in the pattern; otherwise "\r\n" would count as two
    // breaks and add an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

int CodeEditor::CaretPosition() const
{
    return characterAt(int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
}

void CodeEditor::SetCaretPosition(int position)
{
    // SCI_GOTOPOS also clears the selection and scrolls the caret into view.
    m_editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(byteAt(position)));
}

int CodeEditor::CaretLine() const
{
    // The byte position is passed on unconverted, since SCI_LINEFROMPOSITION expects bytes. The
    // line counts from 0.
    const long caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    return int(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret));
}

void CodeEditor::SetCaretLine(int line)
{
    m_editor->SendScintilla(QsciScintillaBase::SCI_GOTOLINE, long(line));
}

QRect CodeEditor::CaretRect() const
{
    const long caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const int x = int(m_editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret));
    const int y = int(m_editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret));
    const int height = int(m_editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, long(CaretLine())));
    // The component answers in viewport coordinates; mapping them to this widget accounts for
    // margins and frame. A caret has no width of its own, so 1 is used.
    return QRect(m_editor->viewport()->mapTo(this, QPoint(x, y)), QSize(1, height));
}

int CodeEditor::FirstVisibleLine() const
{
    return m_editor->firstVisibleLine();
}

void CodeEditor::SetFirstVisibleLine(int line)
{
    m_editor->setFirstVisibleLine(std::max(0, line));
}

int CodeEditor::LinesInView() const
{
    // At least 1, even when the widget is too low to show a full line.
    return std::max(1, int(m_editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN)));
}

void CodeEditor::EnsureLineVisible(int line)
{
    m_editor->ensureLineVisible(line);
}

void CodeEditor::SetMarkMarginWidth(int width)
{
    m_markMarginWidth = width;
    m_editor->setMarginWidth(MarkMargin, width);
}

// Builds a mark from the parts given: a null pixmap or an invalid colour leaves its part out. The
// result is an index into m_lineMarks, not a marker number of the component, and is what
// AddLineMark expects.
int CodeEditor::DefineLineMark(const QPixmap &glyph, const QColor &background, const QColor &foreground)
{
    LineMarkParts parts;
    if (!glyph.isNull()) {
        parts.glyph = m_editor->markerDefine(glyph);
        // Only glyph markers belong in the margin: a marker in no margin is
        // drawn on its line instead.
        m_editor->setMarginMarkerMask(MarkMargin, m_editor->marginMarkerMask(MarkMargin) | (1 << parts.glyph));
    }
    if (background.isValid()) {
        parts.background = m_editor->markerDefine(QsciScintilla::Background);
        m_editor->setMarkerBackgroundColor(background, parts.background);
    }
    // A background can be a marker, which belongs to a line, but a text colour needs an indicator,
    // which covers a range of bytes.
    if (foreground.isValid()) {
        parts.foreground = m_editor->indicatorDefine(QsciScintilla::TextColorIndicator);
        m_editor->setIndicatorForegroundColor(foreground, parts.foreground);
    }
    m_lineMarks.append(parts);
    return int(m_lineMarks.size()) - 1;
}

void CodeEditor::AddLineMark(int line, int mark)
{
    // An unknown mark or line is ignored without notice.
    if (mark < 0 || mark >= m_lineMarks.size() || line < 0 || line >= LineCount())
        return;
    const LineMarkParts &parts = m_lineMarks.at(mark);
    if (parts.glyph >= 0)
        m_editor->markerAdd(line, parts.glyph);
    if (parts.background >= 0)
        m_editor->markerAdd(line, parts.background);
    if (parts.foreground >= 0) {
        const long start = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line));
        // This position lies before the line break, so the indicator covers just the visible text.
        const long end = m_editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, long(line));
        // SCI_INDICATORFILLRANGE works on the current indicator, so it has to be selected first.
        m_editor->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, long(parts.foreground));
        m_editor->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, start, end - start);
    }
}

// Lists the marks found on a line in the order of their definition. One matching part is enough,
// so the parts need not all be present.
QList<int> CodeEditor::LineMarks(int line) const
{
    QList<int> marks;
    if (line < 0 || line >= LineCount())
        return marks;
    // A bit mask with one bit per marker number: marker 3 on the line sets bit 3, value 8.
    const unsigned markers = m_editor->markersAtLine(line);
    const long start = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line));
    for (int mark = 0; mark < m_lineMarks.size(); ++mark) {
        const LineMarkParts &parts = m_lineMarks.at(mark);
        const bool marked = (parts.glyph >= 0 && (markers & (1U << parts.glyph)))
            || (parts.background >= 0 && (markers & (1U << parts.background)))
            || (parts.foreground >= 0
                && m_editor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, long(parts.foreground), start));
        if (marked)
            marks.append(mark);
    }
    return marks;
}

// Takes the marks off the lines but keeps their definitions, so indices from DefineLineMark stay
// valid.
void CodeEditor::ClearLineMarks()
{
    const long length = m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    for (const LineMarkParts &parts : std::as_const(m_lineMarks)) {
        if (parts.glyph >= 0)
            m_editor->markerDeleteAll(parts.glyph);
        if (parts.background >= 0)
            m_editor->markerDeleteAll(parts.background);
        if (parts.foreground >= 0) {
            m_editor->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, long(parts.foreground));
            m_editor->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0L, length);
        }
    }
}

// Switches to a field that wraps long text and hides both margins; eventFilter keeps out the keys
// that would break the line. Switching back resets wrapping and scroll bars, while the margins
// stay hidden until they are set again.
void CodeEditor::SetOneLine(bool oneLine)
{
    m_oneLine = oneLine;
    m_editor->setWrapMode(oneLine ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    if (oneLine) {
        SetLineNumbers(false);
        SetMarkMarginWidth(0);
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

// Asks the source for words at the caret, shows them as a list and returns them. Without a source,
// or with no words, no list opens.
QStringList CodeEditor::ShowCompletion()
{
    if (!m_completionSource)
        return {};
    QStringList words;
    // This runs from a key press inside eventFilter, and Qt does not support exceptions passing
    // through its event handling. A failing source therefore counts as one without words.
    try {
        const int caret = characterAt(int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
        words = m_completionSource(Text(), caret);
    } catch (const std::exception &) {
        return {};
    }
    // The number 1 identifies the list; the handler in the constructor ignores it, as it treats
    // every list alike.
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
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+Space goes on to the editor. The key
        // is consumed even when no words are found, so no space is typed.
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

// Decodes the bytes before the position and counts the result. In "aéb" the é takes two bytes, so
// byte 3 is character 2. Characters are UTF-16 units of QString, so an emoji outside the basic
// plane counts as two. Each call converts the whole text, which matters in loops over long texts.
int CodeEditor::characterAt(int bytePosition) const
{
    return int(QString::fromUtf8(m_editor->text().toUtf8().left(bytePosition)).size());
}

// The reverse of characterAt: in "aéb" character 2 is byte 3. A position past the end gives the
// end of the text.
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
    // Both ends are converted before subtracting, since a difference in bytes would be too large
    // for text beyond ASCII.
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
    // The end is converted as a position of its own, because length counts characters and says
    // nothing about bytes. The caret lands here, at the end of the selection.
    const long caret = byteAt(start + length);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, anchor, caret);
}

// With nothing selected the text goes in at the caret, which is how a chosen completion word is
// inserted.
void CodeEditor::ReplaceSelection(const QString &text)
{
    m_editor->replaceSelectedText(text);
}
