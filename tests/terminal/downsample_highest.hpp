#pragma once
// The half-block picture's blocks all at once, to see their cutting and their
// highest colours apart from the cells they become.
#include <cstdint>
#include <vector>

#include "frontends/terminal/block_highest.hpp"

// The highest colour number of each block when a width x height picture is cut into
// out_w x out_h blocks (as even as whole pixels allow; every block at least one
// pixel). Row by row into `out`.
inline void downsample_highest(const std::uint8_t* pixels, int width, int height, int out_w, int out_h,
                               std::vector<std::uint8_t>& out) {
    out.assign(static_cast<std::size_t>(out_w > 0 ? out_w : 0) * (out_h > 0 ? out_h : 0), 0);
    if (width <= 0 || height <= 0 || out_w <= 0 || out_h <= 0) return;
    const terminal::BlockCuts& cuts = terminal::BlockCuts::of(width, height, out_w, out_h);
    for (int by = 0; by < out_h; ++by)
        terminal::block_row_highest(pixels, cuts, by, 0, out_w, out.data() + static_cast<std::size_t>(by) * out_w);
}
