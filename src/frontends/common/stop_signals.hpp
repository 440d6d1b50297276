#pragma once
#include <span>

namespace frontends {

// The signals that ask a front end to stop (SIGINT, SIGTERM and SIGHUP on POSIX)
// while it shows the machine: caught, so that the run ends at the host's next look
// (status 128 + the signal) and the front end puts the screen right; then
// end_process_if_caught() ends the process by the same signal, with its default
// action, so that the parent sees the usual status.
// One at a time; the previous handlers come back when it goes.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first stop signal caught, or 0.
    static int caught();
    // Readable from the first stop signal on, to wake a poll; -1 when there is none.
    static int wake_fd();

    // When a stop signal was caught: the default actions back, and the signal
    // raised again, which does not return.
    void end_process_if_caught();
};

// What differs by OS, in stop_signals_posix.cpp:

// The stop signals of this OS.
std::span<const int> stop_signal_numbers();

// Ends the process by stop signal `sig` now, with its default action, as if it
// had never been caught.
[[noreturn]] void end_by_signal(int sig);

}  // namespace frontends
