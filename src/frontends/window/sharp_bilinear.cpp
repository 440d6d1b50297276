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

Span output_span(const std::vector<Tap>& taps, int lo, int hi) {
    // Taps read source pixels in order, i0 <= i1, so both ends are binary searches.
    const auto first =
        std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return std::max(t.i0, t.i1) < lo; });
    const auto last = std::partition_point(first, taps.end(), [&](const Tap& t) { return std::min(t.i0, t.i1) < hi; });
    return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

void Scaler::set(int source_w, int source_h, int out_w, int out_h) {
    if (source_w == src_w && source_h == src_h && static_cast<int>(xs.size()) == out_w &&
        static_cast<int>(ys.size()) == out_h)
        return;
    src_w = source_w;
    src_h = source_h;
    xs = sharp_bilinear_taps(source_w, out_w);
    ys = sharp_bilinear_taps(source_h, out_h);
    x_identity_ = source_w == out_w;
}

namespace {

inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, int w) {
    if (w == 0) return a;
    const std::uint32_t iw = 256 - static_cast<std::uint32_t>(w);
    const std::uint32_t uw = static_cast<std::uint32_t>(w);
    const std::uint32_t rb = (((a & 0xFF00FF) * iw + (b & 0xFF00FF) * uw) >> 8) & 0xFF00FF;
    const std::uint32_t g = (((a & 0x00FF00) * iw + (b & 0x00FF00) * uw) >> 8) & 0x00FF00;
    return rb | g;
}

void scale_row(const std::uint32_t* row, const Tap* xs, int x0, int x1, std::uint32_t* out) {
    for (int x = x0; x < x1; ++x) {
        const Tap& t = xs[x];
        out[x] = mix(row[t.i0], row[t.i1], t.w);
    }
}

}  // namespace

void Scaler::scale(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, Rect region,
                   std::uint32_t alpha) const {
    const int x0 = std::max(region.x, 0);
    const int x1 = std::min(region.x + region.w, static_cast<int>(xs.size()));
    const int y0 = std::max(region.y, 0);
    const int y1 = std::min(region.y + region.h, static_cast<int>(ys.size()));
    if (x0 >= x1 || y0 >= y1) return;
    // Across first, each source row once; then down, mixing the rows. The rows
    // across hold only the region's columns, and the buffer only ever grows: a
    // frame scales hundreds of small regions.
    const int r0 = ys[y0].i0;
    const int r1 = ys[y1 - 1].i1;
    const std::size_t width = static_cast<std::size_t>(x1 - x0);
    const std::size_t need = static_cast<std::size_t>(r1 - r0 + 1) * width;
    if (rows_.size() < need) rows_.resize(need);
    for (int r = r0; r <= r1; ++r) {
        const std::uint32_t* in = src + static_cast<std::ptrdiff_t>(r) * src_pitch;
        std::uint32_t* out = rows_.data() + static_cast<std::size_t>(r - r0) * width - x0;
        if (x_identity_)
            std::copy(in + x0, in + x1, out + x0);
        else
            scale_row(in, xs.data(), x0, x1, out);
    }
    for (int y = y0; y < y1; ++y) {
        const Tap& ty = ys[y];
        const std::uint32_t* a = rows_.data() + static_cast<std::size_t>(ty.i0 - r0) * width;
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch + x0;
        if (ty.w == 0) {
            for (std::size_t x = 0; x < width; ++x) out[x] = a[x] | alpha;
        } else {
            const std::uint32_t* b = rows_.data() + static_cast<std::size_t>(ty.i1 - r0) * width;
            for (std::size_t x = 0; x < width; ++x) out[x] = mix(a[x], b[x], ty.w) | alpha;
        }
    }
}

Rect Scaler::output_rect(Rect changed) const {
    const Span sx = output_span(xs, changed.x, changed.x + changed.w);
    const Span sy = output_span(ys, changed.y, changed.y + changed.h);
    return {sx.first, sy.first, sx.last - sx.first, sy.last - sy.first};
}

void Scaler::scale_changed(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch,
                           const std::vector<Rect>& changed, std::vector<Rect>& drawn, std::uint32_t alpha) const {
    drawn.clear();
    for (const Rect& c : changed) {
        const Rect out = output_rect(c);
        if (out.empty()) continue;
        scale(src, src_pitch, dst, dst_pitch, out, alpha);
        drawn.push_back(out);
    }
}

}  // namespace window
