#pragma once

namespace window {

// SIGINT, SIGTERM and SIGHUP end the run at the next moment the host looks; the
// process then ends by the same signal, after the window is gone.
void catch_stop_signals();
// The signal caught, or 0.
int caught_stop_signal();
// Puts the default actions back and, when a signal was caught, raises it again.
void end_by_caught_signal();

}  // namespace window
