#include "frontends/window/late_events.hpp"

namespace window {

// A message posted to a window that is gone fails the post there, and nothing
// reads the failure as an end.
void let_late_events_pass() {}

}  // namespace window
