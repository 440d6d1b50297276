#include "frontends/window/late_events.hpp"

namespace window {

// Windows wakes SDL's wait without sending a window anything.
void let_late_events_pass() {}

}  // namespace window
