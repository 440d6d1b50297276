/*
 * Moves the deadline one period on per present, carrying over at most one period of lateness.
 */
#include "frontends/window/present_limiter.hpp"

#include <algorithm>

namespace window {

void PresentLimiter::presented(std::int64_t now_ns) {
    if (period_ <= 0) return;
    next_ = std::max(next_, now_ns - period_) + period_;
}

}  // namespace window
