#pragma once
#include <memory>

#include "frontends/common/host_io.hpp"
#include "settings/settings_values.hpp"

namespace window {

// Whether SDL can open the display. Leaves SDL's video started for open_window.
bool display_opens(const settings::AllSettings& settings);

// Opens a window of its own, or takes the one XSCREENSAVER_WINDOW named, for
// frontends::run_front_end. Null (with its line on standard error and the exit
// status) when it cannot.
std::unique_ptr<frontends::HostIo> open_window(const settings::AllSettings& settings, int& failure_status);

}  // namespace window
