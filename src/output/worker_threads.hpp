#pragma once
#include <functional>

namespace output {

// Runs `start`, which starts threads, so that those threads take no signals but the
// faults: a handler then always interrupts a thread of the program's own, the one
// that opens and renames the files, never a worker beside it.
void start_without_signals(const std::function<void()>& start);

// Names the calling thread, for top and profilers; at most 15 bytes.
void name_this_thread(const char* name);

}  // namespace output
