#pragma once

#include <QtGlobal>

// The system's millisecond tick: a 32-bit counter that wraps, so durations
// are taken as unsigned differences. Tests install a clock of their own.
quint32 GetTickCount();

using TickCountSource = quint32 (*)();
// Installs the clock that GetTickCount reads (nullptr restores the system's)
// and returns the previous one.
TickCountSource SetTickCountSource(TickCountSource source);
