#pragma once

#include "designer/formdesign/HandlePlacement.h"

#include <QWidget>

class TqzGrabHandles;

// One grab handle: a 6 by 6 pixel child of the marked control's window,
// black or grey, that starts a resize when pressed (only in hmBlack).
class TqzGrabHandle : public QWidget
{
    Q_OBJECT

public:
    TqzGrabHandle(TqzGrabHandles *AOwner, THandlePosition APosition);

    TqzGrabHandles *Handles() const { return FOwner; }
    THandlePosition Position() const { return FPosition; }
    THandlesMode Mode() const { return FMode; }
    bool CanResize() const { return FCanResize; }

    void SetMode(THandlesMode Mode);
    // Centres the handle on Point (in Form's client coordinates), moving it
    // into Form first when it lives elsewhere.
    void PlaceAt(QWidget *Form, QPoint Point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showForMode();

    TqzGrabHandles *FOwner;
    THandlePosition FPosition;
    THandlesMode FMode = hmBlack;
    bool FCanResize = true;
};
