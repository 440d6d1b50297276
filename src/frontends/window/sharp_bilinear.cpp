#include "frontends/window/sharp_bilinear.hpp"

#include <algorithm>
#include <cmath>

namespace window {

std::vector<Tap> sharp_bilinear_taps(int src, int dst) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(dst, 0)));
    if (src <= 0 || dst <= 0) return taps;
    const int k = std::max(1, dst / src);
    const int mid = src * k;  // the whole-multiple enlargement
    const double step = static_cast<double>(mid) / dst;
    for (int o = 0; o < dst; ++o) {
        double u = (o + 0.5) * step - 0.5;
        u = std::clamp(u, 0.0, static_cast<double>(mid - 1));
        const int p0 = static_cast<int>(std::floor(u));
        const int p1 = std::min(p0 + 1, mid - 1);
        int w = static_cast<int>(std::lround((u - p0) * 256));
        Tap t{p0 / k, p1 / k, 0};
        if (t.i0 != t.i1) {
            if (w >= 256)
                t.i0 = t.i1;
            else if (w > 0)
                t.w = w;
            if (t.w == 0) t.i1 = t.i0;
        }
        taps[static_cast<std::size_t>(o)] = t;
    }
    return taps;
}

void TapReach::set(const std::vector<Tap>& taps, int src) {
    // Taps read source pixels in order, i0 <= i1, so both ends are binary searches.
    first_.assign(static_cast<std::size_t>(std::max(src, 0)) + 1, 0);
    end_.assign(first_.size(), 0);
    for (int s = 0; s <= src; ++s) {
        first_[static_cast<std::size_t>(s)] = static_cast<int>(
            std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return std::max(t.i0, t.i1) < s; }) -
            taps.begin());
        end_[static_cast<std::size_t>(s)] = static_cast<int>(
            std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return std::min(t.i0, t.i1) < s; }) -
            taps.begin());
    }
}

Span TapReach::reading(int lo, int hi) const {
    const int n = static_cast<int>(first_.size()) - 1;
    lo = std::clamp(lo, 0, n);
    hi = std::clamp(hi, 0, n);
    const int f = first_[static_cast<std::size_t>(lo)];
    return {f, std::max(f, end_[static_cast<std::size_t>(hi)])};
}

namespace {

// a and b mixed with weight w/256 of b; a itself when w is 0, as then a is b.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    if (w == 0) return a;
    const std::uint32_t iw = 256 - w;
    const std::uint32_t rb = (((a & 0xFF00FF) * iw + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const std::uint32_t g = (((a & 0x00FF00) * iw + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
    return rb | g;
}

}  // namespace

void Scaler::set(int source_w, int source_h, int out_w, int out_h) {
    if (source_w == src_w && source_h == src_h && static_cast<int>(xs.size()) == out_w &&
        static_cast<int>(ys.size()) == out_h)
        return;
    src_w = source_w;
    src_h = source_h;
    xs = sharp_bilinear_taps(source_w, out_w);
    ys = sharp_bilinear_taps(source_h, out_h);
    x_identity_ = source_w == out_w;
    columns_.set(xs, source_w);
}

void Scaler::scale_row(const std::uint32_t* src, int src_pitch, const Tap& ty, int x0, int x1, std::uint32_t* out,
                       std::uint32_t alpha) const {
    const std::uint32_t* a = src + static_cast<std::ptrdiff_t>(ty.i0) * src_pitch;
    const std::uint32_t* b = src + static_cast<std::ptrdiff_t>(ty.i1) * src_pitch;
    const auto wy = static_cast<std::uint32_t>(ty.w);
    if (wy == 0)
        for (int x = x0; x < x1; ++x) out[x] = a[x] | alpha;
    else
        for (int x = x0; x < x1; ++x) out[x] = mix(a[x], b[x], wy) | alpha;
}

void Scaler::scale_across_first(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, int x0,
                                int x1, int y0, int y1, std::uint32_t alpha) const {
    const int r0 = ys[static_cast<std::size_t>(y0)].i0;
    const int r1 = ys[static_cast<std::size_t>(y1) - 1].i1;
    const auto width = static_cast<std::size_t>(x1 - x0);
    const std::size_t need = static_cast<std::size_t>(r1 - r0 + 1) * width;
    if (rows_.size() < need) rows_.resize(need);
    const Tap* t = xs.data();
    for (int r = r0; r <= r1; ++r) {
        const std::uint32_t* in = src + static_cast<std::ptrdiff_t>(r) * src_pitch;
        std::uint32_t* out = rows_.data() + static_cast<std::size_t>(r - r0) * width - x0;
        if (x_identity_)
            std::copy(in + x0, in + x1, out + x0);
        else
            for (int x = x0; x < x1; ++x) out[x] = mix(in[t[x].i0], in[t[x].i1], static_cast<std::uint32_t>(t[x].w));
    }
    for (int y = y0; y < y1; ++y) {
        const Tap& ty = ys[static_cast<std::size_t>(y)];
        const std::uint32_t* a = rows_.data() + static_cast<std::size_t>(ty.i0 - r0) * width;
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch + x0;
        if (ty.w == 0) {
            for (std::size_t x = 0; x < width; ++x) out[x] = a[x] | alpha;
        } else {
            const std::uint32_t* b = rows_.data() + static_cast<std::size_t>(ty.i1 - r0) * width;
            const auto wy = static_cast<std::uint32_t>(ty.w);
            for (std::size_t x = 0; x < width; ++x) out[x] = mix(a[x], b[x], wy) | alpha;
        }
    }
}

void Scaler::scale(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, picture::Rect region,
                   std::uint32_t alpha) const {
    const int x0 = std::max(region.x, 0);
    const int x1 = std::min(region.x + region.w, static_cast<int>(xs.size()));
    const int y0 = std::max(region.y, 0);
    const int y1 = std::min(region.y + region.h, static_cast<int>(ys.size()));
    if (x0 >= x1 || y0 >= y1) return;
    // Each source row a region reads is scaled across once, and the rows down are
    // copies or cheap mixes of two of them: even a thin line's few rows read each
    // source row for several output rows, some of them mixed. At the picture's own
    // width there is nothing to scale across, and a small region goes row by row
    // without the pass through a buffer.
    if (!x_identity_ || (x1 - x0) * (y1 - y0) >= across_first_pixels) {
        scale_across_first(src, src_pitch, dst, dst_pitch, x0, x1, y0, y1, alpha);
        return;
    }
    // Output rows that read the same source rows alike are alike: the whole-multiple
    // enlargement repeats each row, so most rows are a copy of the one above.
    const std::uint32_t* above = nullptr;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch;
        if (above && ys[static_cast<std::size_t>(y)] == ys[static_cast<std::size_t>(y) - 1])
            for (int x = x0; x < x1; ++x) out[x] = above[x];  // short runs: no call
        else
            scale_row(src, src_pitch, ys[static_cast<std::size_t>(y)], x0, x1, out, alpha);
        above = out;
    }
}

void Scaler::scale_rects(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch,
                         const std::vector<picture::Rect>& rects, std::uint32_t alpha) const {
    for (const picture::Rect& r : rects) scale(src, src_pitch, dst, dst_pitch, r, alpha);
}

}  // namespace window
