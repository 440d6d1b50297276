/*
 * Resets and clears video memory, one byte per pixel, and reports each change through the
 * generation counters and the change record.
 */
#include "platform/video/graphics_adapter.hpp"

#include <algorithm>

namespace pc {

GraphicsAdapter::GraphicsAdapter() { set_mode(VideoMode{}); }

void GraphicsAdapter::set_mode(const VideoMode& mode) {
    mode_ = mode;
    pixels_.assign(static_cast<std::size_t>(std::max(mode.width, 0)) * std::max(mode.height, 0), 0);
    load_default_colours();
    ++pixel_gen_;
    ++colour_gen_;
    changes_.add_everything();
}

long GraphicsAdapter::clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    // Colours are untouched, so this counts as one full-screen area, not as a change of
    // everything.
    wrote({0, 0, mode_.width - 1, mode_.height - 1});
    return static_cast<long>(pixels_.size());
}

}  // namespace pc
