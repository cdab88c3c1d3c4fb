#pragma once

#include <QApplication>

// The hourglass for the length of a scope: work that makes the user wait
// on the user-interface thread (a connection, a listing, a service call).
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
