#pragma once

#include <sys/types.h>

// Collects the processes the program started and no longer waits for
// (detached starts, waited processes still running at their deadline), so
// none stays a zombie. One program-wide thread checks them a few times a
// second while there are any and sleeps otherwise; it stops with the program.
namespace ProcessReaper {

// Hands over a started child; the caller must not wait for it any more.
void Adopt(pid_t pid);

// How many adopted processes have not ended yet.
int Pending();

} // namespace ProcessReaper
