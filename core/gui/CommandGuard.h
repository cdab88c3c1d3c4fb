#pragma once

#include <functional>

// Runs one user command so that no exception leaves the slot that started
// it: the silent abort ends the command quietly, every other error is shown
// to the user through the notifier. Returns true when the command ran to its
// end.
bool RunCommand(const std::function<void()> &command);
