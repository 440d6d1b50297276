/*
 * Counts presents until at least a second has passed, then makes the rate into a line of text and
 * starts again.
 */
#include "frontends/window/frame_rate.hpp"

#include <algorithm>
#include <cstdio>

namespace window {

bool FrameRate::update(std::int64_t now_ns) {
    constexpr std::int64_t second = 1'000'000'000;
    if (!started_) {
        started_ = true;
        start_ = now_ns;
        count_ = 0;
        return false;
    }
    const std::int64_t elapsed = now_ns - start_;
    if (elapsed < second) return false;
    // 70 presents in 1.4 seconds give 50.0; the cap keeps the line within max_chars.
    const double rate = std::min(999.9, static_cast<double>(count_) * second / static_cast<double>(elapsed));
    char line[max_chars + 1];
    std::snprintf(line, sizeof line, "FPS: %.1f", rate);
    start_ = now_ns;
    count_ = 0;
    if (text_ == line) return false;
    text_ = line;
    return true;
}

}  // namespace window
