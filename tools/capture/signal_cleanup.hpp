#pragma once

namespace capture {

// On SIGINT, SIGTERM, SIGHUP and SIGPIPE: removes the temporary files of outputs not
// yet finished, then ends the process by the same signal, so that its parent sees the
// usual status. A signal ignored at start stays ignored. On Windows the same for
// Ctrl+C, Ctrl+Break and the console's closing, ending with STATUS_CONTROL_C_EXIT
// (signal_cleanup_windows.cpp).
void clean_up_on_signals();

}  // namespace capture
