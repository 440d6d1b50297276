/*
 * Signal handlers here only set flags, and take() turns those into a report for the host's loop.
 * The flags and the wake object are shared by the whole process, which is why just one SignalWatch
 * may exist at a time.
 */
#include "frontends/terminal/signal_watch.hpp"

#include <csignal>
#include <optional>

#include "frontends/common/signal_wake.hpp"

namespace terminal {

namespace {

volatile std::sig_atomic_t resized_flag = 0;
volatile std::sig_atomic_t stop_flag = 0;
volatile std::sig_atomic_t continued_flag = 0;
constexpr int watched[] = {SIGWINCH, SIGTSTP, SIGCONT};
std::optional<frontends::SignalWake> wake;

void note_signal(int sig) {
    if (sig == SIGWINCH)
        resized_flag = 1;
    else if (sig == SIGTSTP)
        stop_flag = 1;
    else if (sig == SIGCONT)
        continued_flag = 1;
}

}  // namespace

SignalWatch::SignalWatch() {
    // Cleared before the handlers go in, so that an old signal isn't reported and a new one isn't
    // lost.
    resized_flag = 0;
    stop_flag = 0;
    continued_flag = 0;
    wake.emplace(watched, note_signal, true);
}

SignalWatch::~SignalWatch() { wake.reset(); }

int SignalWatch::wake_fd() const { return wake ? wake->wake_fd() : -1; }

SignalWatch::Seen SignalWatch::take() {
    // Drained before the flags are read: a signal arriving in between then still wakes the next
    // poll.
    if (wake) wake->drain();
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
    // A blocked SIGTSTP would stay pending after raise instead of stopping the process here.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);  // stopped here until SIGCONT
    ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace terminal
