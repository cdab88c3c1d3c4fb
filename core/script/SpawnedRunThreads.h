#pragma once

#include <functional>

// The threads the program starts for runs that go on a thread of their own
// (TTriggerThread::Start). It owns those thread objects and joins them (a
// thread whose job has ended is joined when the next one starts, or by
// WaitAll), so no thread is ever left to free itself. It knows jobs, not
// runs: which runs are in progress, and on which thread, is
// RunningThreadList's business. One list serves the whole program.
namespace SpawnedRunThreads {

// Starts the job on a new thread; raises std::system_error when no thread
// can be made.
void Start(std::function<void()> Job);

// The number of started jobs not yet ended.
int Count();

// Waits up to TimeoutMs for every started job to end and joins them; true
// when none is left.
bool WaitAll(int TimeoutMs);

} // namespace SpawnedRunThreads
