#pragma once

namespace terminal {

// Catches SIGWINCH, SIGTSTP and SIGCONT while the picture is up, so that the
// picture follows the terminal's size and the terminal is put right before the
// process stops; a pipe wakes the host's poll. (The signals that end the run are
// every front end's: frontends::StopSignals.)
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
    };
    // What arrived since the last call.
    Seen take();

    // Stops the process as SIGTSTP would have; returns once it is continued.
    void stop_process();
};

}  // namespace terminal
