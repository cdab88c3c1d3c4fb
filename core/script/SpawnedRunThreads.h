#pragma once

#include <functional>

// The threads the program starts for runs that go on a thread of their own
// (TTriggerThread::Start, the call-script action's background calls). It
// owns those thread objects and joins them (a thread whose job has ended is
// joined when the next one starts, or by WaitAll), so no thread is ever left
// to free itself. It knows jobs, not
// runs: which runs are in progress, and on which thread, is
// RunningThreadList's business. One list serves the whole program.
namespace SpawnedRunThreads {

// Starts the job on a new thread; raises std::system_error when no thread
// can be made. Cancel, when given, asks the job to end early (CancelAll).
void Start(std::function<void()> Job, std::function<void()> Cancel = {});

// Asks every started job not yet ended to end, through the cancel it was
// started with. Trigger runs are cancelled through RunningThreadList; the
// call-script action's background calls, which are no trigger runs, are
// reached here.
void CancelAll();

// The number of started jobs not yet ended.
int Count();

// Waits up to TimeoutMs for every started job to end and joins them; true
// when none is left.
bool WaitAll(int TimeoutMs);

} // namespace SpawnedRunThreads
