/*
 * Sizes the canvas from the first frame, then scales frames to it by nearest pixel, reusing the
 * column table and repeated rows.
 */
#include "output/sharp_scaler.hpp"

#include <algorithm>
#include <cstdint>

namespace output {

CanvasSize canvas_for(const picture::Frame& first) {
    return {picture::monitor_width(first.width), picture::monitor_height(first.width)};
}

void SharpScaler::scale(const picture::Frame& in, int out_w, int out_h, picture::Frame& out) {
    out.width = out_w;
    out.height = out_h;
    out.rgb.resize(static_cast<std::size_t>(out_w) * out_h);
    // An empty frame has no pixels to read, so the canvas turns black.
    if (in.width <= 0 || in.height <= 0) {
        std::fill(out.rgb.begin(), out.rgb.end(), 0u);
        return;
    }
    // Maps canvas columns to source columns, rounding down: 320 to 640 gives 0, 0, 1, 1.
    if (column_src_ != in.width || column_dst_ != out_w) {
        column_.resize(static_cast<std::size_t>(out_w));
        for (int x = 0; x < out_w; ++x) column_[x] = static_cast<int>(static_cast<std::int64_t>(x) * in.width / out_w);
        column_src_ = in.width;
        column_dst_ = out_w;
    }
    const std::uint32_t* last_src = nullptr;
    for (int y = 0; y < out_h; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * in.height / out_h);
        const std::uint32_t* src = in.rgb.data() + static_cast<std::size_t>(sy) * in.width;
        std::uint32_t* dst = out.rgb.data() + static_cast<std::size_t>(y) * out_w;
        // Source rows never go backwards, so repeats are adjacent: 200 rows to 480 takes row 0
        // three times, then row 1. The null start keeps the first row from copying above the
        // buffer.
        if (src == last_src) {  // a repeated row: copy the one just made
            std::copy(dst - out_w, dst, dst);
        } else if (in.width == out_w) {
            std::copy(src, src + out_w, dst);
        } else {
            for (int x = 0; x < out_w; ++x) dst[x] = src[column_[x]];
        }
        last_src = src;
    }
}

}  // namespace output
