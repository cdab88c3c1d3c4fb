/*
 * Treats both Enter keys alike and accepts the event once the focus call returns; other keys are
 * left alone.
 */
#include "core/gui/EnterMovesFocus.h"

#include "core/gui/FocusNextControl.h"

#include <QKeyEvent>

bool EnterMovesFocus(QKeyEvent *event, QWidget *control, QWidget *next)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    FocusNextControl(control, next);
    event->accept();
    return true;
}
