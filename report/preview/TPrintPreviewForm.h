#pragma once

#include "report/RecordedPage.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;
class TqzPrintPreview;
class TqzRuler;
class PreviewPageBox;
class PreviewStatusBar;

// The preview window: one recorded page at a time with zoom, rulers, grid
// and margin overlays, navigation, printing and the exports. Overlays are
// painted from the window's state with every repaint.
class TPrintPreviewForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPrintPreviewForm(TqzPrintPreview *Preview, QWidget *parent = nullptr);
    ~TPrintPreviewForm() override;

    // Caption, current page, whole-page zoom, buttons' state.
    void Open();

    void LoadPage();
    void UpdateNavigation();
    void LayoutPage();

    // Commands of the toolbar and keys
    void ZoomIn();
    void ZoomOut();
    void PageWidth();
    void WholePage();
    void GoTo(int Page);
    void ToggleRuler();
    void ToggleGrid();
    void ToggleMargins();
    void PrintFromWindow();
    void ExportPdfFromWindow();
    void ExportJpgFromWindow();

    const QString &PageStr() const { return m_pageStr; }
    bool MarginsShown() const;
    QSize BoxSize() const;
    QAction *Action(const QString &Name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class PreviewPageBox;
    friend class PreviewStatusBar;

    QAction *addAction(const char *Name, const QString &Hint, const QString &Suffix, void (TPrintPreviewForm::*Slot)());
    void setHint(QAction *Action, const QString &Hint, const QString &Suffix = QString());
    void showRulers();
    QString pagesOfDialogRange(int Range, const QString &PagesText) const;
    void pageClicked(QPoint At, Qt::MouseButton Button);

    QPointer<TqzPrintPreview> FPrintPreview;
    QString m_pageStr;
    std::unique_ptr<RecordedPage> PreviewMetafile;
    QToolBar *m_toolBar;
    TqzRuler *HRuler;
    TqzRuler *VRuler;
    QLabel *m_units;
    QWidget *m_rulerCorner;
    QScrollArea *m_scrollBox;
    PreviewPageBox *m_pageBox;
    PreviewStatusBar *m_statusBar;
    bool m_showMargins = false;
};
