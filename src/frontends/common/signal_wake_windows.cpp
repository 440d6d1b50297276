#include "frontends/common/signal_wake.hpp"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <vector>

namespace frontends {

namespace {

// Windows has no such signals for a console program: Ctrl+C, Ctrl+Break and the
// console's closing come as control events, on a thread of their own. Each is
// taken for the signal the C library names for it.
int signal_of(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT: return SIGINT;
    case CTRL_BREAK_EVENT: return SIGBREAK;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return SIGTERM;
    default: return 0;
    }
}

// Whom the one handler tells, per signal. Set before the handler is added and
// cleared after it is gone.
constexpr int max_signal = 32;
std::atomic<SignalWake::Note> routes[max_signal];

BOOL WINAPI on_control(DWORD event) {
    const int sig = signal_of(event);
    const SignalWake::Note note = sig > 0 && sig < max_signal ? routes[sig].load() : nullptr;
    if (!note) return FALSE;  // the next handler's, or the default end
    note(sig);
    // Windows ends the process as soon as a handler returns from a close, log-off
    // or shut-down: this thread waits instead, so that the run sees the note and
    // ends itself, its files put right (Windows still ends it after some seconds).
    if (sig == SIGTERM) ::Sleep(INFINITE);
    return TRUE;
}

}  // namespace

// The console's control handler; there is nothing to poll, so nothing wakes.
struct SignalWake::Caught {
    std::vector<int> signals;
};

SignalWake::SignalWake(std::span<const int> signals, Note note, bool) : caught_(std::make_unique<Caught>()) {
    for (const int sig : signals) {
        if (sig <= 0 || sig >= max_signal) continue;
        caught_->signals.push_back(sig);
        routes[sig] = note;
    }
    ::SetConsoleCtrlHandler(on_control, TRUE);
}

SignalWake::~SignalWake() {
    ::SetConsoleCtrlHandler(on_control, FALSE);
    for (const int sig : caught_->signals) routes[sig] = nullptr;
}

int SignalWake::wake_fd() const { return -1; }

void SignalWake::drain() const {}

}  // namespace frontends
