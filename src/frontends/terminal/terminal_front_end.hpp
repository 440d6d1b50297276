#pragma once
#include <functional>

#include "platform/machine/settings.hpp"

namespace terminal {

// Runs `program` on a machine with these settings, with the picture and the keyboard in the terminal on
// standard input and output, and returns the exit status. A bad
// FACETRAGLASS_COLORS is reported in one line on standard error (status 2) before
// the terminal is touched. When a signal ends the run, the terminal is restored
// and the process ends by that signal.
int run_in_terminal(const pc::Settings& settings, const std::function<void()>& program,
                    const std::function<const char*(const char*)>& get_env = nullptr);

}  // namespace terminal
