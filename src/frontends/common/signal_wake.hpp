#pragma once
#include <csignal>
#include <span>
#include <vector>

namespace frontends {

// Catches some signals for as long as it lives, the self-pipe way: the handler
// calls `note` with the signal, then writes a byte to a pipe whose read end wakes
// a poll. `note` runs in the handler, so it may only set flags. `restart` is
// SA_RESTART: whether a blocking call goes on after the handler or ends early.
// One per signal at a time; the previous handlers come back when it goes.
class SignalWake {
public:
    using Note = void (*)(int sig);

    SignalWake(std::span<const int> signals, Note note, bool restart);
    ~SignalWake();
    SignalWake(const SignalWake&) = delete;
    SignalWake& operator=(const SignalWake&) = delete;

    // Readable after a signal arrived; -1 when no pipe could be made.
    int wake_fd() const { return pipe_[0]; }
    // Empties the pipe, so that it is readable again only after the next signal.
    void drain() const;

private:
    std::vector<int> signals_;
    std::vector<struct sigaction> previous_;
    int pipe_[2] = {-1, -1};
};

}  // namespace frontends
