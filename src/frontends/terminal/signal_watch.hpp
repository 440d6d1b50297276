#pragma once

namespace terminal {

// Catches SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP and SIGCONT while the picture
// is up, so that the terminal is put right before the process goes or stops; a
// pipe wakes the host's poll.
// One at a time; the previous handlers come back when it goes.
class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Readable after a signal arrived.
    int wake_fd() const;

    struct Seen {
        bool resized = false;
        bool stop = false;       // asked to stop (SIGTSTP)
        bool continued = false;  // continued after a stop
        int terminate = 0;       // the first ending signal, or 0
    };
    // What arrived since the last call; the ending signal stays reported.
    Seen take();

    // Stops the process as SIGTSTP would have; returns once it is continued.
    void stop_process();
};

// Ends the process by `sig` with its default action, so that the parent sees the
// signal's usual status.
[[noreturn]] void die_by_signal(int sig);

}  // namespace terminal
