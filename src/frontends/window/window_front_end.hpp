#pragma once
#include <functional>

#include "frontends/common/settings_values.hpp"

namespace window {

// Whether SDL can open the display. Leaves SDL's video started for run_window.
bool display_opens(const frontends::AllSettings& settings);

// Runs `program` on a machine with these settings, shown in a window of its own,
// or inside the window XSCREENSAVER_WINDOW named. Returns the exit status; a
// SIGINT, SIGTERM or SIGHUP that ended the run ends the process by that signal.
int run_window(const frontends::AllSettings& settings, const std::function<void()>& program);

}  // namespace window
