#pragma once

#include <QPointer>
#include <QWidget>

class DesignControlView;
class TqzrControl;
class TqzrPage;
class TqzrReportDesigner;

// The design surface: the page of the design as the scroll box shows it,
// with one view (DesignControlView) per band and element of the page,
// nested as the controls are. The page draws its design view and hands its
// own mouse presses and releases to the report engine's design-mode rules;
// the bands and elements do the same through their views.
//
// Bands align to the top of what holds them: on the page they stack
// between the margins in their Top order, inside a band from its top edge;
// each band's Top follows the place it gets, so a band moved below another
// goes after it. Elements sit at their pixel bounds inside their band or
// frame.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(TqzrReportDesigner *Designer, QWidget *parent = nullptr);
    ~ReportPageView() override;

    TqzrReportDesigner *Designer() const { return m_designer; }
    TqzrPage *Page() const { return m_page.data(); }
    // Shows Page (nullptr shows nothing) at its pixel size.
    void SetPage(TqzrPage *Page);

    // Brings the views to the controls: views for new controls, none for
    // controls that are gone, bounds and stacking order as the controls
    // have them.
    void SyncControls();
    bool Syncing() const { return m_syncing; }
    // The view of Control; nullptr when it has none (the page included).
    DesignControlView *ViewOf(const TqzrControl *Control) const;
    // The widget that shows Control: the view of a band or element, this
    // surface for the page.
    QWidget *WidgetOf(const TqzrControl *Control) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void syncChildren(QWidget *Holder, TqzrControl *Control, const QRect &Client);
    DesignControlView *viewIn(QWidget *Holder, TqzrControl *Control);
    static void discard(DesignControlView *View);

    TqzrReportDesigner *m_designer;
    QPointer<TqzrPage> m_page;
    bool m_syncing = false;
};
