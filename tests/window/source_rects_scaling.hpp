#pragma once
// The plain way of keeping a scaled picture up to date, which the window's own
// (ChangedOutput, the output pixels that read the marked source pixels) is held
// against: each changed source rectangle grown by the filter's reach and scaled
// again. And the plain search for that reach, which the scaler's tables must agree
// with.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontends/common/picture_fit.hpp"
#include "frontends/window/sharp_bilinear.hpp"

namespace source_rects {

// The output span [first, last) whose pixels read any of source pixels [lo, hi),
// searched for in the taps.
inline window::Span output_span(const std::vector<window::Tap>& taps, int lo, int hi) {
    // Taps read source pixels in order, i0 <= i1, so both ends are binary searches.
    const auto first =
        std::partition_point(taps.begin(), taps.end(), [&](const window::Tap& t) { return std::max(t.i0, t.i1) < lo; });
    const auto last =
        std::partition_point(first, taps.end(), [&](const window::Tap& t) { return std::min(t.i0, t.i1) < hi; });
    return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

// The output rectangle touched by a change of source rectangle `changed`: grown by
// the filter's reach, as each output pixel may read two source pixels.
inline picture::Rect output_rect(const window::Scaler& s, picture::Rect changed) {
    const window::Span sx = s.columns_reading(changed.x, changed.x + changed.w);
    const window::Span sy = output_span(s.ys, changed.y, changed.y + changed.h);
    return {sx.first, sy.first, sx.last - sx.first, sy.last - sy.first};
}

// Scales again the output rectangles touched by source rectangles `changed`, and
// puts them in `drawn`.
inline void scale_changed(const window::Scaler& s, const std::uint32_t* src, int src_pitch, std::uint32_t* dst,
                          int dst_pitch, const std::vector<picture::Rect>& changed,
                          std::vector<picture::Rect>& drawn, std::uint32_t alpha = 0) {
    drawn.clear();
    for (const picture::Rect& c : changed) {
        const picture::Rect out = output_rect(s, c);
        if (out.empty()) continue;
        drawn.push_back(out);
    }
    s.scale_rects(src, src_pitch, dst, dst_pitch, drawn, alpha);
}

}  // namespace source_rects
