/*
 * Swaps a box of pixels with a saved copy of what it covers. place() comes first, as it sizes that
 * copy. Each frame then goes lift(), picture drawing, lay().
 */
#include "frontends/window/surface_overlay.hpp"

#include <algorithm>

#include "frontends/window/overlay_box.hpp"

namespace window {

void SurfaceOverlay::place(int surface_w, int surface_h) {
    const int w = std::clamp(surface_w, 0, overlay_box_w);
    const int h = std::clamp(surface_h, 0, overlay_box_h);
    rect_ = {0, std::max(0, surface_h - h), w, h};
    under_.assign(static_cast<std::size_t>(w) * h, 0);
    // The zeroed copy holds no picture yet, so lift() must not write it out.
    laid_ = false;
}

void SurfaceOverlay::lift(std::uint32_t* pixels, int pitch) const {
    if (!laid_) return;
    for (int y = 0; y < rect_.h; ++y)
        std::copy_n(under_.data() + static_cast<std::size_t>(y) * rect_.w, rect_.w,
                    pixels + static_cast<std::ptrdiff_t>(rect_.y + y) * pitch + rect_.x);
}

void SurfaceOverlay::lay(std::uint32_t* pixels, int pitch, const picture::Frame& box, std::uint32_t alpha) {
    for (int y = 0; y < rect_.h; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(rect_.y + y) * pitch + rect_.x;
        // Saved before the box overwrites the row; without a lift() first, a second lay() would
        // save the box itself.
        std::copy_n(row, rect_.w, under_.data() + static_cast<std::size_t>(y) * rect_.w);
        for (int x = 0; x < rect_.w; ++x) row[x] = box.rgb[static_cast<std::size_t>(y) * box.width + x] | alpha;
    }
    laid_ = true;
}

}  // namespace window
