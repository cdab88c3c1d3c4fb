#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QMouseEvent;
class TDropDownForm3;

using TDropDownClick =
    std::function<void(TDropDownForm3 *Sender, QMouseEvent *Message, bool &CloseDropDown, bool &Handled)>;
using TDropDownKey =
    std::function<void(TDropDownForm3 *Sender, QKeyEvent *Message, bool &CloseDropDown, bool &Handled)>;

// A borderless drop-down window (colour grids, font lists) that closes
// itself on clicks outside it, Esc and when the program loses the active
// window. While it is open it watches every input event of the program: a
// left click outside closes it and does nothing else, right and middle
// presses are swallowed, keys go to OnDropDownKey. It never takes the
// focus, so the window that opened it keeps it. At most one exists.
class TDropDownForm3 : public QFrame
{
    Q_OBJECT

public:
    ~TDropDownForm3() override;

    // The control that opened the popup.
    QPointer<QWidget> DropDownControl;
    TDropDownClick OnDropDownClick;
    TDropDownKey OnDropDownKey;

    // Stops watching, hides the popup, clears the program's reference and
    // frees it once the current event is done.
    void CloseDropDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDropDownForm3();
    bool leftClick(QMouseEvent *event);
    bool keyDown(QKeyEvent *event);

    friend TDropDownForm3 *CreateDropDownForm();
};

// Closes the open popup and returns a new one.
TDropDownForm3 *CreateDropDownForm();
// Whether a popup is open.
bool DropDownActive();
// The open popup, null when none.
TDropDownForm3 *ActiveDropDownForm();
// Shows the popup without activating it, moved up by its own height when
// its bottom would pass the screen's. A popup with a DropDownControl becomes
// a window of that control's window (and goes with it).
void ShowDropDownForm(TDropDownForm3 *Form);
