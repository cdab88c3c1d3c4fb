#pragma once

#include <functional>

// The threads of the runs started on threads of their own. Each run ends on
// its own thread; the list owns the thread objects and joins them (a run
// that has ended is joined when the next one starts), so no thread is ever
// left to free itself. One list serves the whole program.
namespace RunThreadList {

// Starts the job on a new thread; raises std::system_error when no thread
// can be made.
void Start(std::function<void()> Job);

// The number of started jobs not yet ended.
int Count();

// Waits up to TimeoutMs for every started job to end and joins them; true
// when none is left.
bool WaitAll(int TimeoutMs);

} // namespace RunThreadList
