#include "frontends/common/stop_signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace frontends {

namespace {
constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};
}  // namespace

std::span<const int> stop_signal_numbers() { return stop_signals; }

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
