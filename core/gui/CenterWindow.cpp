/*
 * Centres a window by its frame, title bar included; a null window or one without a screen is left
 * alone.
 */
#include "core/gui/CenterWindow.h"

#include <QScreen>
#include <QWidget>

void CenterWindow(QWidget *Handle)
{
    if (!Handle || !Handle->screen())
        return;
    const QRect frame = Handle->frameGeometry();
    const QPoint centre = Handle->screen()->geometry().center();
    Handle->move(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2);
}
