#pragma once

#include <QPointer>
#include <QWidget>

class TqzrControl;
class TqzrPage;
class TqzrReportDesigner;

// The page of the design as the scroll box shows it: the paper with its
// margins, the bands stacked in their print order with their names, and
// the elements at their places inside the bands; selected controls are
// outlined. The layout controls are models without widgets, so this widget
// draws them. The marks and mouse work of selecting, moving and sizing
// belong to the design surface and are not drawn here.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(TqzrReportDesigner *Designer, QWidget *parent = nullptr);

    TqzrPage *Page() const { return m_page.data(); }
    // Shows Page (nullptr shows nothing) at its pixel size.
    void SetPage(TqzrPage *Page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int drawBands(QPainter &painter, const QList<TqzrControl *> &controls, int left, int top, int width);
    void drawElements(QPainter &painter, const QList<TqzrControl *> &controls, const QPoint &origin);
    void outline(QPainter &painter, TqzrControl *control, const QRect &rect);

    TqzrReportDesigner *m_designer;
    QPointer<TqzrPage> m_page;
};
