#include "designer/reportdesigner/ReportPageView.h"

#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/ReportUnits.h"
#include "report/TqzMargins.h"
#include "report/TqzPageSettings.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int NestedBandIndent = 8;

QList<TqzrControl *> BandsByTop(const QList<TqzrControl *> &controls)
{
    QList<TqzrControl *> bands;
    for (TqzrControl *control : controls) {
        if (qobject_cast<TqzrCustomBand *>(control))
            bands.append(control);
    }
    std::stable_sort(bands.begin(), bands.end(), [](TqzrControl *a, TqzrControl *b) {
        return static_cast<TqzrCustomBand *>(a)->Top() < static_cast<TqzrCustomBand *>(b)->Top();
    });
    return bands;
}

QString Title(const QObject *control)
{
    return control->objectName() + QStringLiteral(": ") + QString::fromLatin1(control->metaObject()->className());
}

} // namespace

ReportPageView::ReportPageView(TqzrReportDesigner *Designer, QWidget *parent)
    : QWidget(parent)
    , m_designer(Designer)
{
    setObjectName(QStringLiteral("pagePanel"));
}

void ReportPageView::SetPage(TqzrPage *Page)
{
    m_page = Page;
    if (Page) {
        Page->SetWidthAndHeight();
        setFixedSize(Page->Width(), Page->Height());
    }
    update();
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
    if (!m_page)
        return;
    const QRect paper(0, 0, m_page->Width(), m_page->Height());
    painter.fillRect(paper, Qt::white);
    const TqzMargins *margins = m_page->PageSettings()->Margins();
    const QRect inner = paper.adjusted(MMToScreen(margins->Left()), MMToScreen(margins->Top()),
                                       -MMToScreen(margins->Right()), -MMToScreen(margins->Bottom()));
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
    painter.drawRect(inner);
    drawBands(painter, m_page->Controls(), inner.left(), inner.top(), inner.width());
    outline(painter, m_page, paper.adjusted(0, 0, -1, -1));
}

int ReportPageView::drawBands(QPainter &painter, const QList<TqzrControl *> &controls, int left, int top,
                              int width)
{
    int y = top;
    for (TqzrControl *control : BandsByTop(controls)) {
        auto *band = static_cast<TqzrCustomBand *>(control);
        const int nestedTop = y + painter.fontMetrics().height();
        const int nestedBottom = drawBands(painter, band->Controls(), left + NestedBandIndent, nestedTop,
                                           width - 2 * NestedBandIndent);
        const int height = std::max(band->Height(), nestedBottom > nestedTop ? nestedBottom - y : 0);
        const QRect rect(left, y, width, std::max(height, painter.fontMetrics().height()));
        painter.setPen(Qt::darkGray);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, Title(band));
        drawElements(painter, band->Controls(), rect.topLeft());
        outline(painter, band, rect.adjusted(0, 0, -1, -1));
        y = rect.bottom() + 1;
    }
    return y;
}

void ReportPageView::drawElements(QPainter &painter, const QList<TqzrControl *> &controls, const QPoint &origin)
{
    for (TqzrControl *control : controls) {
        auto *element = qobject_cast<TqzrPrintable *>(control);
        if (!element)
            continue;
        const QRect rect(origin + QPoint(element->Left(), element->Top()),
                         QSize(std::max(element->Width(), 1), std::max(element->Height(), 1)));
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, element->objectName());
        drawElements(painter, element->Controls(), rect.topLeft());
        outline(painter, element, rect.adjusted(0, 0, -1, -1));
    }
}

void ReportPageView::outline(QPainter &painter, TqzrControl *control, const QRect &rect)
{
    for (int i = 0; i < m_designer->SelectedCount(); ++i) {
        if (m_designer->GetSelected(i) == control) {
            painter.setPen(QPen(Qt::blue, 2));
            painter.drawRect(rect);
            return;
        }
    }
}
