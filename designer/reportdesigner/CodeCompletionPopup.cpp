/*
 * Lists completion lines under the caret of a code box while the keyboard focus stays in that box.
 * The popup filters the box's events: Execute asks the source and fixes where the word begins,
 * filter narrows the list to what has been typed since, and Accept swaps that word for the chosen
 * line. Because m_start is set by Execute alone, the later steps count on the list having been
 * opened through it.
 */
#include "designer/reportdesigner/CodeCompletionPopup.h"

#include "core/gui/CodeEditor.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr int VisibleLines = 8;
constexpr int PopupWidth = 320;

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

CodeCompletionPopup::CodeCompletionPopup(CodeEditor *Editor, Source LineSource, LineText Display,
                                         LineText Inserted)
    : QListWidget(Editor)
    , m_editor(Editor)
    , m_surface(Editor->focusProxy() ? Editor->focusProxy() : Editor)
    , m_source(std::move(LineSource))
    , m_display(std::move(Display))
    , m_inserted(std::move(Inserted))
{
    setObjectName(QStringLiteral("SynCompletionProposal1"));
    // The window must not take the focus: the box losing it is what makes eventFilter close the
    // list.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Lines start 2 pixels from the left.
    setStyleSheet(QStringLiteral("QListWidget::item { padding-left: 2px; }"));
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
    m_surface->installEventFilter(this);
}

int CodeCompletionPopup::caret() const
{
    return m_editor->CaretPosition();
}

int CodeCompletionPopup::wordStart() const
{
    const QString text = m_editor->Text();
    int start = caret();
    // With the text ds.Na and the caret at 5 the walk stops at 3, just after the dot.
    while (start > 0 && IsWordChar(text.at(start - 1)))
        --start;
    return start;
}

bool CodeCompletionPopup::Execute()
{
    hide();
    const std::optional<QStringList> lines = m_source(m_editor->Text(), caret());
    if (!lines || lines->isEmpty())
        return false;
    m_lines = *lines;
    m_start = wordStart();
    filter();
    return isVisible();
}

void CodeCompletionPopup::filter()
{
    const QString typed = m_editor->Text().mid(m_start, caret() - m_start);
    clear();
    for (const QString &line : std::as_const(m_lines)) {
        // Right after a dot the typed part is empty, which every line matches.
        if (!m_inserted(line).startsWith(typed, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(m_display(line), this);
        item->setData(Qt::UserRole, line);
    }
    if (count() == 0) {
        hide();
        return;
    }
    setCurrentRow(0);
    place();
    show();
}

void CodeCompletionPopup::place()
{
    const QPoint below = m_editor->mapToGlobal(m_editor->CaretRect().bottomLeft());
    // At least one pixel per row. With 18-pixel rows and a 1-pixel frame, 3 lines give a height of
    // 56, and 20 lines give 8 * 18 + 2 = 146.
    const int rowHeight = std::max(1, sizeHintForRow(0));
    resize(PopupWidth, rowHeight * std::min(count(), VisibleLines) + 2 * frameWidth());
    move(below);
}

QStringList CodeCompletionPopup::ShownLines() const
{
    QStringList shown;
    if (!isVisible())
        return shown;
    for (int row = 0; row < count(); ++row)
        shown.append(item(row)->data(Qt::UserRole).toString());
    return shown;
}

void CodeCompletionPopup::Accept()
{
    const QListWidgetItem *chosen = currentItem();
    hide();
    if (!chosen)
        return;
    // For ds.Na with m_start 3 and the caret at 5, the two characters Na are replaced; max keeps
    // the length from going negative when the caret stands before the start.
    m_editor->SetSelection(m_start, std::max(0, caret() - m_start));
    m_editor->ReplaceSelection(m_inserted(chosen->data(Qt::UserRole).toString()));
}

void CodeCompletionPopup::moveCurrent(int rows)
{
    // Needs at least one row, or the bounds of clamp would be reversed; filter hides an empty
    // list, so the keys reach this with rows present.
    setCurrentRow(std::clamp(currentRow() + rows, 0, count() - 1));
}

bool CodeCompletionPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_surface)
        return false;
    if (event->type() == QEvent::FocusOut) {
        hide();
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent *>(event));
    return false;
}

bool CodeCompletionPopup::keyPressed(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
        Execute();
        return true;
    }
    if (isVisible()) {
        switch (event->key()) {
        case Qt::Key_Up:
            moveCurrent(-1);
            return true;
        case Qt::Key_Down:
            moveCurrent(1);
            return true;
        case Qt::Key_PageUp:
            moveCurrent(-VisibleLines);
            return true;
        case Qt::Key_PageDown:
            moveCurrent(VisibleLines);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Accept();
            return true;
        case Qt::Key_Escape:
            hide();
            return true;
        default:
            break;
        }
    }
    const QString typed = event->text();
    // A closed list leaves ordinary keys to the box. The others are handed to it by a direct event
    // call, which bypasses this filter; returning true at the end keeps the box from getting them
    // twice.
    if (!isVisible() && typed != QStringLiteral("."))
        return false;
    // The box takes the key first; the proposal follows what it did.
    static_cast<QObject *>(m_surface)->event(event);
    if (typed == QStringLiteral("."))
        Execute();
    else if (caret() < m_start || (!typed.isEmpty() && !IsWordChar(typed.at(0))))
        hide();
    else
        filter();
    return true;
}
