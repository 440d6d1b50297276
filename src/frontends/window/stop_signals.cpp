/*
 * Keeps a stop signal in one flag: the handler only stores its number, caught_stop_signal() reads
 * it, and end_by_caught_signal() raises it at the end.
 */
#include "frontends/window/stop_signals.hpp"

#include <csignal>

namespace window {

namespace {

volatile std::sig_atomic_t caught = 0;
constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void on_stop_signal(int sig) { caught = sig; }

}  // namespace

void catch_stop_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a sleep may end early
    for (int s : stop_signals) sigaction(s, &sa, nullptr);
}

int caught_stop_signal() { return caught; }

void end_by_caught_signal() {
    // Defaults come first: under our handler the raise would only store the number again.
    for (int s : stop_signals) std::signal(s, SIG_DFL);
    if (caught != 0) std::raise(caught);
}

}  // namespace window
