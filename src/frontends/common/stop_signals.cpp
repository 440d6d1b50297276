#include "frontends/common/stop_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace frontends {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int count = sizeof stop_signals / sizeof stop_signals[0];
struct sigaction previous[count];
volatile std::sig_atomic_t caught_signal = 0;
int wake_pipe[2] = {-1, -1};

extern "C" void on_stop_signal(int sig) {
    const int saved_errno = errno;
    if (caught_signal == 0) caught_signal = sig;
    if (wake_pipe[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &b, 1);
    }
    errno = saved_errno;
}

}  // namespace

StopSignals::StopSignals() {
    caught_signal = 0;
    if (::pipe(wake_pipe) == 0) {
        for (int fd : wake_pipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocking call may end early
    for (int i = 0; i < count; ++i) ::sigaction(stop_signals[i], &sa, &previous[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < count; ++i) ::sigaction(stop_signals[i], &previous[i], nullptr);
    for (int& fd : wake_pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int StopSignals::caught() { return caught_signal; }

int StopSignals::wake_fd() { return wake_pipe[0]; }

void StopSignals::end_process_if_caught() {
    const int sig = caught_signal;
    if (sig == 0) return;
    for (int s : stop_signals) std::signal(s, SIG_DFL);
    end_by_signal(sig);
}

void end_by_signal(int sig) {
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(sig);
    ::_exit(128 + sig);  // only if the signal did not end the process
}

}  // namespace frontends
