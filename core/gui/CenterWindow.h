#pragma once

class QWidget;

// Moves a window, without resizing or activating it, so that its centre is
// the centre of its screen.
void CenterWindow(QWidget *Handle);
