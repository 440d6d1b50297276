#pragma once
#include <cstdint>
#include <limits>

namespace window {

// Keeps presents with vsync no more frequent, on average, than the display
// refreshes. A present beyond that waits a whole refresh for the one before it:
// a 70 Hz text mode on a 60 Hz monitor would drag emulated time down to 60 Hz.
// Frames over the rate are left for the next deadline instead. One present of
// slack, so that jitter at equal rates never drops a frame.
class PresentLimiter {
public:
    // `display_period_ns` 0: the display's rate is unknown, nothing is held back.
    explicit PresentLimiter(std::int64_t display_period_ns = 0) : period_(display_period_ns) {}

    bool may_present(std::int64_t now_ns) const { return period_ <= 0 || now_ns >= next_; }
    void presented(std::int64_t now_ns);

private:
    std::int64_t period_;
    std::int64_t next_ = std::numeric_limits<std::int64_t>::min();
};

}  // namespace window
