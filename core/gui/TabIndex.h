#pragma once

class QWidget;

// Places a control in its parent's tab order by number, as forms number
// their controls: siblings with a tab index are chained in ascending order.
// -1 removes the control from the tab order.
void ApplyTabIndex(QWidget *control, int index);
