#pragma once

namespace saver {

// Shows the settings dialog, owned by window `owner` (0: none), and keeps what
// OK chose. The exit status: 0, or 1 when the choices could not be kept.
int run_settings_dialog(unsigned long owner);

}  // namespace saver
