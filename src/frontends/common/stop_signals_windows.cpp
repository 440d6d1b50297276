#include <windows.h>

#include <csignal>
#include <cstdio>

#include "frontends/common/stop_signals.hpp"

namespace frontends {

namespace {
// Ctrl+C, Ctrl+Break, and the console closed (or the user logging off).
constexpr int stop_signals[] = {SIGINT, SIGBREAK, SIGTERM};
}  // namespace

std::span<const int> stop_signal_numbers() { return stop_signals; }

void end_by_signal(int) {
    // The status a console program ended by Ctrl+C, Ctrl+Break or its console's
    // closing has, which cmd and PowerShell know.
    std::fflush(nullptr);
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace frontends
