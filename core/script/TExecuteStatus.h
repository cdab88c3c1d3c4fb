#pragma once

// How an action or a whole run ended. History rows store the ordinal, so the
// order of the values is part of the stored form.
enum TExecuteStatus {
    esSuccess = 0,   // the work ended normally (also a run ended by the stop action)
    esBreak = 1,     // the run was stopped from the debugger
    esAbort = 2,     // aborted (kept for the stored ordinals; the engine never sets it)
    esException = 3, // the action or the run failed
    esNone = 4,      // not run since it was prepared
    esSkipped = 5    // skipped by the debugger
};
