#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

// What the operating system says about this process and its parent.
namespace Process {

// Whether descriptor 0 is a pipe (FIFO); false when its status cannot be read.
bool standardInputIsPipe();

// The executable path of a process as /proc reports it (links resolved by the
// kernel); nothing when it cannot be read, would not fit 4096 bytes, or the
// file has been deleted since it was started.
std::optional<std::string> executablePath(pid_t pid);

// This program's own executable path, as above.
std::optional<std::string> ownExecutablePath();

// Whether this process was started with exactly one argument after the
// program name, "--self-test", as /proc/self/cmdline records it (read once).
// The synthetic-audio hooks of the self-check run open only then.
bool selfTestRun();

// Caps the heaps malloc makes for threads at two, the main thread's and one
// that every other thread shares. Each audio, decoding and painting thread
// would otherwise get a heap of its own, and every one of them keeps the
// megabytes it freed. For the start of main(), before any thread is made.
void shareHeaps();

// Hands the free pages of every heap back to the system. It walks the heaps
// under their locks, so it belongs on a worker thread.
void returnFreeMemory();

}  // namespace Process
