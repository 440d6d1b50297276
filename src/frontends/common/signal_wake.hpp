#pragma once
#include <memory>
#include <span>

namespace frontends {

// Catches some signals for as long as it lives: the handler calls `note` with the
// signal, then makes wake_fd() readable, to wake a poll. `note` runs in the
// handler, so it may only set flags. `restart`: whether a blocking call goes on
// after the handler or ends early. One per signal at a time; the previous
// handlers come back when it goes. How is each OS's own (signal_wake_posix.cpp:
// sigaction and a self-pipe).
class SignalWake {
public:
    using Note = void (*)(int sig);

    SignalWake(std::span<const int> signals, Note note, bool restart);
    ~SignalWake();
    SignalWake(const SignalWake&) = delete;
    SignalWake& operator=(const SignalWake&) = delete;

    // Readable after a signal arrived; -1 when there is nothing to wait on.
    int wake_fd() const;
    // Takes what made wake_fd() readable, so that it is readable again only after
    // the next signal.
    void drain() const;

private:
    struct Caught;  // the OS's record of the signals caught and how it wakes
    std::unique_ptr<Caught> caught_;
};

}  // namespace frontends
