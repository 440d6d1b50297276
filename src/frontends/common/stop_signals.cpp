/*
 * Keeps the first stop signal in one process-wide flag, which the handler sets and caught() reads,
 * while a single SignalWake holds the handlers in place.
 */
#include "frontends/common/stop_signals.hpp"

#include <csignal>
#include <optional>

#include "frontends/common/signal_wake.hpp"

namespace frontends {

namespace {

volatile std::sig_atomic_t caught_signal = 0;
std::optional<SignalWake> wake;

void note_stop_signal(int sig) {
    if (caught_signal == 0) caught_signal = sig;
}

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in; afterwards it could erase a signal that had just arrived.
    caught_signal = 0;
    wake.emplace(stop_signal_numbers(), note_stop_signal, false);  // not restarted: a blocking call may end early
}

StopSignals::~StopSignals() { wake.reset(); }

int StopSignals::caught() { return caught_signal; }

int StopSignals::wake_fd() { return wake ? wake->wake_fd() : -1; }

void StopSignals::end_process_if_caught() {
    const int sig = caught_signal;
    if (sig == 0) return;
    for (int s : stop_signal_numbers()) std::signal(s, SIG_DFL);
    end_by_signal(sig);
}

}  // namespace frontends
