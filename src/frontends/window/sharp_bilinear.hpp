#pragma once
#include <cstdint>
#include <vector>

#include "frontends/common/picture_fit.hpp"

namespace window {

// How one output pixel along an axis is made from the source: source pixels i0
// and i1 mixed with weight w/256 of i1. w is 0 wherever the output pixel lies
// inside one source pixel, so edges stay sharp.
struct Tap {
    int i0 = 0;
    int i1 = 0;
    int w = 0;  // 0..255
    friend bool operator==(const Tap&, const Tap&) = default;
};

// Sharp bilinear along one axis: the source is first enlarged by the largest whole
// factor that fits in `dst` (nearest neighbour), then resampled to `dst` linearly.
std::vector<Tap> sharp_bilinear_taps(int src, int dst);

// The output span [first, last) whose pixels read any of some source pixels.
struct Span {
    int first = 0;
    int last = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

// Which output pixels along an axis read each source pixel, from the axis's taps:
// the span of any source range in two look-ups.
class TapReach {
public:
    void set(const std::vector<Tap>& taps, int src);
    // The output span whose pixels read any of source pixels [lo, hi).
    Span reading(int lo, int hi) const;

private:
    // For source pixel s: the first output pixel that reads s or later, and the
    // first that reads only s or later; src + 1 entries each.
    std::vector<int> first_, end_;
};

// A source picture of 0x00RRGGBB pixels scaled into a destination, both as rows of
// 32-bit pixels with a pitch in pixels.
struct Scaler {
    std::vector<Tap> xs;
    std::vector<Tap> ys;
    int src_w = 0, src_h = 0;

    void set(int source_w, int source_h, int out_w, int out_h);
    // The output pixels [x0, x1) x [y0, y1) (relative to `dst`). `alpha` is ORed in.
    void scale(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, picture::Rect region,
               std::uint32_t alpha = 0) const;
    // Each of these output rectangles, as scale() does; rectangles that share no
    // pixel, in order of rows, cost the least.
    void scale_rects(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch,
                     const std::vector<picture::Rect>& rects, std::uint32_t alpha = 0) const;
    // The output columns that read any of source columns [lo, hi).
    Span columns_reading(int lo, int hi) const { return columns_.reading(lo, hi); }

private:
    // One output row of a picture as wide as the output: its source row, or two mixed.
    void scale_row(const std::uint32_t* src, int src_pitch, const Tap& ty, int x0, int x1, std::uint32_t* out,
                   std::uint32_t alpha) const;

    // At the picture's own width a region smaller than this goes row by row: scaling
    // each row across first only pays where the region has rows to share it.
    static constexpr int across_first_pixels = 4096;
    void scale_across_first(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, int x0, int x1,
                            int y0, int y1, std::uint32_t alpha) const;

    bool x_identity_ = false;
    mutable std::vector<std::uint32_t> rows_;  // source rows scaled across, each once
    TapReach columns_;
};

}  // namespace window
