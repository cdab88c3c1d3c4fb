/*
 * Draws bevelled edges over a QLabel and reserves room for them through its content margins. The
 * border setters go through updateMargins() because they change the size, while the bevel setters
 * only repaint. A context menu request under the default policy goes to the shared TqzLabelMenu,
 * which later calls CopyText() on the label.
 */
#include "core/gui/TqzLabel.h"

#include "core/gui/TqzLabelMenu.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Room for the two one-pixel lines that paintEvent() draws along an edge.
constexpr int EdgeInset = 2;

QColor bevelColour(TBevelCut bevel, const QPalette &palette)
{
    switch (bevel) {
    case bvLowered: return palette.color(QPalette::Dark);
    case bvRaised: return palette.color(QPalette::Light);
    case bvNone: break;
    }
    // A bvNone line is still drawn, but in the window colour.
    return palette.color(QPalette::Window);
}

} // namespace

TqzLabel::TqzLabel(QWidget *parent)
    : QLabel(parent)
{
}

TqzLabel::TqzLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void TqzLabel::SetBorder(TLabelBorder border)
{
    m_border = border;
    updateMargins();
}

void TqzLabel::SetBorderWidth(int width)
{
    m_borderWidth = qMax(0, width);
    updateMargins();
}

void TqzLabel::SetBevelInner(TBevelCut bevel)
{
    m_bevelInner = bevel;
    update();
}

void TqzLabel::SetBevelOuter(TBevelCut bevel)
{
    m_bevelOuter = bevel;
    update();
}

void TqzLabel::SetCanSelectText(bool canSelect)
{
    m_canSelectText = canSelect;
    setTextInteractionFlags(canSelect ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

QString TqzLabel::CopyText() const
{
    return hasSelectedText() ? selectedText() : text();
}

// Each bordered edge moves the text inwards; the border width shrinks the
// text area on every side.
void TqzLabel::updateMargins()
{
    // With only lbLeft set and a border width of 3, the left margin is 5 and the other three are
    // 3.
    const auto inset = [this](TLabelBorderEdge edge) {
        return (m_border.testFlag(edge) ? EdgeInset : 0) + m_borderWidth;
    };
    setContentsMargins(inset(lbLeft), inset(lbTop), inset(lbRight), inset(lbBottom));
    updateGeometry();
    update();
}

void TqzLabel::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the edges lie on top of its output.
    QLabel::paintEvent(event);
    if (!m_border)
        return;
    QPainter painter(this);
    const QRect r = rect();
    const QColor outer = bevelColour(m_bevelOuter, palette());
    // The second line is shifted one pixel towards the middle: the left edge has the outer colour
    // at x = 0 and the inner one at x = 1.
    const QColor inner = bevelColour(m_bevelInner, palette());
    // Each edge is two lines: the outer bevel's colour, then the inner one's.
    const auto drawEdge = [&](QPoint from, QPoint to, QPoint inwards) {
        painter.setPen(outer);
        painter.drawLine(from, to);
        painter.setPen(inner);
        painter.drawLine(from + inwards, to + inwards);
    };
    if (m_border.testFlag(lbLeft))
        drawEdge(r.topLeft(), r.bottomLeft(), {1, 0});
    if (m_border.testFlag(lbTop))
        drawEdge(r.topLeft(), r.topRight(), {0, 1});
    if (m_border.testFlag(lbRight))
        drawEdge(r.topRight(), r.bottomRight(), {-1, 0});
    if (m_border.testFlag(lbBottom))
        drawEdge(r.bottomLeft(), r.bottomRight(), {0, -1});
}

void TqzLabel::mousePressEvent(QMouseEvent *event)
{
    // The press still goes on to QLabel afterwards, which needs it to start a text selection.
    if (buddy() && event->button() == Qt::LeftButton)
        buddy()->setFocus(Qt::MouseFocusReason);
    QLabel::mousePressEvent(event);
}

void TqzLabel::contextMenuEvent(QContextMenuEvent *event)
{
    if (contextMenuPolicy() != Qt::DefaultContextMenu) {
        QLabel::contextMenuEvent(event);
        return;
    }
    TqzLabelMenu::Shared().PopupFor(this, event->globalPos());
    event->accept();
}
