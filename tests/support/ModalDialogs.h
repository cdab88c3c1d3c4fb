#pragma once

// Drives modal dialogs in widget tests: the action runs on the first modal
// widget that appears, from inside its event loop.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void WhenModalShows(std::function<void(QWidget *)> action, int attempts = 200)
{
    QTimer::singleShot(10, [action = std::move(action), attempts]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            action(modal);
        else if (attempts > 0)
            WhenModalShows(std::move(action), attempts - 1);
    });
}

// The child of root with the object name, of the given widget type.
template <typename Widget>
Widget *FindNamed(QWidget *root, const QString &name)
{
    return root ? root->findChild<Widget *>(name) : nullptr;
}
