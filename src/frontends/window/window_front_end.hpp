#pragma once
#include <functional>

#include "platform/machine/settings.hpp"

namespace window {

// Whether SDL can open the display. Leaves SDL's video started for run_window.
bool display_opens();

// Runs `program` on a machine with these settings, shown in a window of its own,
// or inside the window XSCREENSAVER_WINDOW names. Returns the exit status; a
// SIGINT, SIGTERM or SIGHUP that ended the run ends the process by that signal.
int run_window(const pc::Settings& settings, const std::function<void()>& program);

}  // namespace window
