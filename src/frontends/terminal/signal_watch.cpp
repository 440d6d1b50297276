#include "frontends/terminal/signal_watch.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace terminal {

namespace {

volatile std::sig_atomic_t resized_flag = 0;
volatile std::sig_atomic_t stop_flag = 0;
volatile std::sig_atomic_t continued_flag = 0;
int wake_pipe[2] = {-1, -1};

constexpr int watched[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction previous[sizeof watched / sizeof watched[0]];

extern "C" void on_signal(int sig) {
    const int saved_errno = errno;
    if (sig == SIGWINCH)
        resized_flag = 1;
    else if (sig == SIGTSTP)
        stop_flag = 1;
    else if (sig == SIGCONT)
        continued_flag = 1;
    if (wake_pipe[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &b, 1);
    }
    errno = saved_errno;
}

}  // namespace

SignalWatch::SignalWatch() {
    resized_flag = 0;
    stop_flag = 0;
    continued_flag = 0;
    if (::pipe(wake_pipe) == 0) {
        for (int fd : wake_pipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < sizeof watched / sizeof watched[0]; ++i) ::sigaction(watched[i], &sa, &previous[i]);
}

SignalWatch::~SignalWatch() {
    for (std::size_t i = 0; i < sizeof watched / sizeof watched[0]; ++i) ::sigaction(watched[i], &previous[i], nullptr);
    for (int& fd : wake_pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int SignalWatch::wake_fd() const { return wake_pipe[0]; }

SignalWatch::Seen SignalWatch::take() {
    char buf[64];
    while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], buf, sizeof buf) > 0) {}
    Seen s;
    if (resized_flag) {
        resized_flag = 0;
        s.resized = true;
    }
    if (stop_flag) {
        stop_flag = 0;
        s.stop = true;
    }
    if (continued_flag) {
        continued_flag = 0;
        s.continued = true;
    }
    return s;
}

void SignalWatch::stop_process() {
    struct sigaction dfl {
    }, ours{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGTSTP, &dfl, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);  // stopped here until SIGCONT
    ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace terminal
