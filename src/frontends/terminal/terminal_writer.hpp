#pragma once
#include <cstdint>
#include <string_view>

namespace terminal {

// Writes to the terminal without ever sleeping in write(): the bytes go out as the
// terminal takes them, and the wait for room is a poll that a wake-up fd ends as
// well, so that a terminal that stopped reading (a stalled link, a window that
// stopped drawing) cannot hold back the end a signal asks for.
//
// O_NONBLOCK belongs to the open file description, which the shell and everything
// else started from it share. So the writes go through a description of our own,
// the terminal opened again by its name, where that works; else through the given
// fd, made non-blocking for the length of each call only.
class TerminalWriter {
public:
    explicit TerminalWriter(int fd);
    ~TerminalWriter();
    TerminalWriter(const TerminalWriter&) = delete;
    TerminalWriter& operator=(const TerminalWriter&) = delete;

    enum class Outcome {
        whole,  // all of it taken
        woken,  // the wake-up came and its grace ran out first
        gone,   // the terminal went away (hung up, closed)
    };
    // Writes all of `data`, waiting for room for as long as it takes, but no longer
    // than `grace_ns` after `wake_fd` is found readable (-1: nothing wakes it). The
    // wake-up is looked at only while waiting: a terminal that takes the bytes gets
    // them all.
    Outcome write(std::string_view data, int wake_fd, std::int64_t grace_ns = 0);

    // The fd it was given.
    int fd() const { return fd_; }
    // True when the writes go through a description of our own.
    bool owns_description() const { return own_fd_ >= 0; }

private:
    int fd_;
    int own_fd_ = -1;
};

}  // namespace terminal
