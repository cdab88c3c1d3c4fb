#pragma once

#include <atomic>

// What the debugger asks of a run that waits at an action. The designer's
// commands set it; the run thread reads it while it waits.
enum TBreakPointStatus {
    bpsNone = 0,       // continue
    bpsBreakPoint = 1, // the run thread is waiting
    bpsStepOver = 2,
    bpsTraceInto = 3,
    bpsSkip = 4,
    bpsStop = 5
};

enum TExecuteMode {
    emRun = 0,
    emRunToCursor = 1,
    emSkipToCursor = 2
};

// The designer's breakpoint switch, for the whole program: with it off no
// action stops at a breakpoint.
inline std::atomic<bool> BreakpointsEnabled{true};
