#pragma once
#include <memory>

#include "frontends/common/host_io.hpp"
#include "settings/settings_values.hpp"

namespace terminal {

// The picture and the keyboard in the terminal on standard input and output, for
// frontends::run_front_end. The terminal is restored however the run ends. A
// terminal that cannot address the cursor (TERM unset, dumb) is refused with one
// line on standard error and status 2.
std::unique_ptr<frontends::HostIo> open_terminal(const settings::AllSettings& settings, int& failure_status);

}  // namespace terminal
