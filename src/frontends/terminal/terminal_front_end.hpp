#pragma once
#include <functional>

#include "frontends/common/settings_values.hpp"

namespace terminal {

// Runs `program` on a machine with these settings, with the picture and the
// keyboard in the terminal on standard input and output, and returns the exit
// status. When a signal ends the run, the terminal is restored and the process
// ends by that signal.
int run_in_terminal(const frontends::AllSettings& settings, const std::function<void()>& program);

}  // namespace terminal
