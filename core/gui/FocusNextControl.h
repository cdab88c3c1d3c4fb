#pragma once

class QWidget;

// Gives the focus to Control when one is named. Otherwise moves it to the
// next control after Item in its parent's tab order that is not inside Item,
// accepts the focus and is a tab stop, wrapping to the first. When Item sits
// on a page of a tab widget with more than one page and no such control
// follows, the tab widget turns to its next visible page instead.
void FocusNextControl(QWidget *Item, QWidget *Control = nullptr);
