#include "frontends/common/signal_wake.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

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
    const int saved_errno = errno;
    if (sig > 0 && sig < NSIG) {
        if (const SignalWake::Note note = routes[sig].note.load()) note(sig);
        if (const int fd = routes[sig].fd.load(); fd >= 0) {
            const char b = 1;
            [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);
        }
    }
    errno = saved_errno;
}

}  // namespace

// The self-pipe way: the handler writes a byte to a pipe whose read end wakes a
// poll. `restart` is SA_RESTART.
struct SignalWake::Caught {
    std::vector<int> signals;
    std::vector<struct sigaction> previous;
    int pipe[2] = {-1, -1};
};

SignalWake::SignalWake(std::span<const int> signals, Note note, bool restart) : caught_(std::make_unique<Caught>()) {
    Caught& c = *caught_;
    c.signals.assign(signals.begin(), signals.end());
    c.previous.resize(signals.size());
    if (::pipe(c.pipe) == 0) {
        for (int fd : c.pipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    } else {
        c.pipe[0] = c.pipe[1] = -1;
    }
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = restart ? SA_RESTART : 0;
    for (std::size_t i = 0; i < c.signals.size(); ++i) {
        routes[c.signals[i]].note = note;
        routes[c.signals[i]].fd = c.pipe[1];
        ::sigaction(c.signals[i], &sa, &c.previous[i]);
    }
}

SignalWake::~SignalWake() {
    Caught& c = *caught_;
    for (std::size_t i = 0; i < c.signals.size(); ++i) {
        ::sigaction(c.signals[i], &c.previous[i], nullptr);
        routes[c.signals[i]].note = nullptr;
        routes[c.signals[i]].fd = -1;
    }
    for (int& fd : c.pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int SignalWake::wake_fd() const { return caught_->pipe[0]; }

void SignalWake::drain() const {
    char buf[64];
    while (caught_->pipe[0] >= 0 && ::read(caught_->pipe[0], buf, sizeof buf) > 0) {}
}

}  // namespace frontends
