#pragma once

#include <QWidget>

class TPrintPreviewForm;

// The page of the preview window: the prepared page on white with its
// shadow, the grid and the margins, painted from the window's state.
class PreviewPageBox : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPageBox(TPrintPreviewForm *Form);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintGrid(class QPainter &Painter);
    void paintMargins(class QPainter &Painter);

    TPrintPreviewForm *m_form;
};

// The status bar of the preview window: the page, the paper and, while the
// margins show, their legend.
class PreviewStatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewStatusBar(TPrintPreviewForm *Form);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPrintPreviewForm *m_form;
};
