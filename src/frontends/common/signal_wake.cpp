/*
 * Turns signals into something a poll can wait for. A table indexed by signal number tells the
 * single handler which function to call and which pipe to write to; construction fills a signal's
 * entry before installing the handler, and destruction clears it after restoring the previous one.
 */
#include "frontends/common/signal_wake.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace frontends {

namespace {

// Where the one handler finds, per signal, whom to tell. Set before the handler
// is installed and cleared after it is gone; lock-free atomics are safe to read
// in a handler.
struct Route {
    std::atomic<SignalWake::Note> note{nullptr};
    std::atomic<int> fd{-1};
};
Route routes[NSIG];

extern "C" void on_signal(int sig) {
    // The write may change errno, which the interrupted code may be about to read.
    const int saved_errno = errno;
    if (sig > 0 && sig < NSIG) {
        if (const SignalWake::Note note = routes[sig].note.load()) note(sig);
        if (const int fd = routes[sig].fd.load(); fd >= 0) {
            const char b = 1;
            // A full pipe makes this fail at once, and the result can be ignored because the pipe
            // is readable already.
            [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);
        }
    }
    errno = saved_errno;
}

}  // namespace

SignalWake::SignalWake(std::span<const int> signals, Note note, bool restart)
    : signals_(signals.begin(), signals.end()), previous_(signals.size()) {
    if (::pipe(pipe_) == 0) {
        for (int fd : pipe_) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    } else {
        // Without a pipe, signals still reach `note`, but no poll is woken.
        pipe_[0] = pipe_[1] = -1;
    }
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = restart ? SA_RESTART : 0;
    for (std::size_t i = 0; i < signals_.size(); ++i) {
        routes[signals_[i]].note = note;
        routes[signals_[i]].fd = pipe_[1];
        ::sigaction(signals_[i], &sa, &previous_[i]);
    }
}

SignalWake::~SignalWake() {
    for (std::size_t i = 0; i < signals_.size(); ++i) {
        ::sigaction(signals_[i], &previous_[i], nullptr);
        routes[signals_[i]].note = nullptr;
        routes[signals_[i]].fd = -1;
    }
    // Closed last, when no route holds the descriptor, whose number a later open could reuse.
    for (int& fd : pipe_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void SignalWake::drain() const {
    char buf[64];
    // The read end must be non-blocking: the loop ends when the empty pipe gives an error.
    while (pipe_[0] >= 0 && ::read(pipe_[0], buf, sizeof buf) > 0) {}
}

}  // namespace frontends
