#pragma once

class QKeyEvent;
class QWidget;

// Handles Enter in a control that passes the focus on: to next when given,
// otherwise to the control after it in the tab order. True when it did.
bool EnterMovesFocus(QKeyEvent *event, QWidget *control, QWidget *next);
