/*
 * Runs the single drop-down popup of the program. CreateDropDownForm closes the old popup and
 * stores the new one in a shared QPointer, the caller sets the handlers and the control, and
 * ShowDropDownForm places and shows it. From its construction the popup filters the application's
 * events and sends clicks and keys to its handlers, whose flags decide whether it closes and
 * whether the event stops there.
 */
#include "designer/formdesign/TDropDownForm3.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

namespace {

QPointer<TDropDownForm3> &dropDownForm()
{
    static QPointer<TDropDownForm3> form;
    return form;
}

bool isLeftUp(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonRelease:
        return static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
    default:
        return false;
    }
}

bool isRightOrMiddleDown(const QEvent *event)
{
    // The second click of a double click also arrives as an event type of its own, so both types
    // are matched.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const Qt::MouseButton button = static_cast<const QMouseEvent *>(event)->button();
    return button == Qt::RightButton || button == Qt::MiddleButton;
}

} // namespace

TDropDownForm3::TDropDownForm3()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    qApp->installEventFilter(this);
}

TDropDownForm3::~TDropDownForm3()
{
    qApp->removeEventFilter(this);
}

void TDropDownForm3::CloseDropDown()
{
    // Filtering stops before hide(), so that events caused by the closing are no longer handled
    // here. Deletion is deferred because this often runs inside the popup's own event filter, with
    // its members still in use up the call stack.
    qApp->removeEventFilter(this);
    hide();
    if (dropDownForm() == this)
        dropDownForm() = nullptr;
    deleteLater();
}

bool TDropDownForm3::eventFilter(QObject *watched, QEvent *event)
{
    // This event goes to the application object, not to a window, so it has to be tested before
    // the window check below.
    if (event->type() == QEvent::ApplicationDeactivate) {
        CloseDropDown();
        return false;
    }
    // Input reaches a window first and its widgets after: the window's
    // event is the one message of the input.
    if (!watched->isWindowType())
        return false;
    if (isLeftUp(event))
        return leftClick(static_cast<QMouseEvent *>(event));
    if (event->type() == QEvent::KeyPress)
        return keyDown(static_cast<QKeyEvent *>(event));
    return isRightOrMiddleDown(event);
}

bool TDropDownForm3::leftClick(QMouseEvent *event)
{
    // The event may belong to another window, so the test uses global coordinates, which
    // frameGeometry() also has for a top-level window.
    if (!frameGeometry().contains(event->globalPosition().toPoint())) {
        CloseDropDown();
        return true;
    }
    // A click inside closes the popup unless the handler clears the flag, and a closing click is
    // always swallowed.
    bool close = true;
    bool handled = false;
    if (OnDropDownClick)
        OnDropDownClick(this, event, close, handled);
    if (close) {
        handled = true;
        CloseDropDown();
    }
    return handled;
}

bool TDropDownForm3::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseDropDown();
        return true;
    }
    // Unlike a click, a key closes nothing by default, and a key that closes the popup still
    // reaches the window unless the handler also sets handled.
    bool close = false;
    bool handled = false;
    if (OnDropDownKey)
        OnDropDownKey(this, event, close, handled);
    if (close)
        CloseDropDown();
    return handled;
}

TDropDownForm3 *CreateDropDownForm()
{
    if (TDropDownForm3 *old = dropDownForm())
        old->CloseDropDown();
    dropDownForm() = new TDropDownForm3();
    return dropDownForm();
}

// True from creation on, even before the popup is shown.
bool DropDownActive()
{
    return !dropDownForm().isNull();
}

TDropDownForm3 *ActiveDropDownForm()
{
    return dropDownForm();
}

void ShowDropDownForm(TDropDownForm3 *Form)
{
    // A window of its own that belongs to the opener's window, so that a
    // modal opener does not block its input.
    if (Form->DropDownControl && Form->parentWidget() != Form->DropDownControl->window()) {
        // setParent() moves and hides the widget, so the position is restored here and show() must
        // follow. Passing the window flags again keeps the popup a window instead of a child
        // widget.
        const QPoint position = Form->pos();
        Form->setParent(Form->DropDownControl->window(), Form->windowFlags());
        Form->move(position);
    }
    const QScreen *screen = Form->screen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    if (screenHeight > 0 && Form->y() + Form->height() > screenHeight)
        Form->move(Form->x(), Form->y() - Form->height());
    Form->raise();
    Form->show();
}
