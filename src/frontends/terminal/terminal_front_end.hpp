#pragma once
#include <functional>

namespace pc {
class Machine;
}

namespace terminal {

// Runs `program` on `m` with the picture and the keyboard in the terminal on
// standard input and output, and returns the exit status. A bad
// FACETRAGLASS_COLORS is reported in one line on standard error (status 2) before
// the terminal is touched. When a signal ends the run, the terminal is restored
// and the process ends by that signal.
int run_in_terminal(pc::Machine& m, const std::function<void()>& program,
                    const std::function<const char*(const char*)>& get_env);

}  // namespace terminal
