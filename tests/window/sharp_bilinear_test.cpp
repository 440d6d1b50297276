// Sharp bilinear scaling: whole-multiple enlargement, smooth only at the seams.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "case_name.hpp"
#include "frontends/common/picture_fit.hpp"
#include "frontends/window/sharp_bilinear.hpp"
#include "source_rects_scaling.hpp"

namespace {

using picture::Rect;
using window::Span;
using window::Tap;

TEST(SharpBilinearTaps, WholeMultipleIsPureNearest) {
    for (int k : {1, 2, 3}) {
        const std::vector<Tap> taps = window::sharp_bilinear_taps(4, 4 * k);
        for (int o = 0; o < 4 * k; ++o) EXPECT_EQ(taps[o], (Tap{o / k, o / k, 0})) << "k=" << k << " o=" << o;
    }
}

TEST(SharpBilinearTaps, FractionBlendsOnlyAtSourceEdges) {
    // 200 lines to 480 (640 x 200 shown 4:3): 2x nearest, then 400 to 480 smooth.
    const std::vector<Tap> taps = window::sharp_bilinear_taps(200, 480);
    int blended = 0, run = 0, longest_run = 0;
    for (std::size_t o = 0; o < taps.size(); ++o) {
        const Tap& t = taps[o];
        run = t.w != 0 ? run + 1 : 0;
        longest_run = std::max(longest_run, run);
        if (t.w != 0) {
            ++blended;
            EXPECT_EQ(t.i1, t.i0 + 1) << o;  // a blend only ever crosses one edge
        } else {
            EXPECT_EQ(t.i1, t.i0) << o;
        }
        if (o > 0) {
            EXPECT_GE(t.i0, taps[o - 1].i0) << o;  // monotonic
        }
    }
    // Each source edge softens over at most two output rows; plain bilinear would
    // blend nearly every one of the 480.
    EXPECT_GT(blended, 0);
    EXPECT_LE(longest_run, 2);
    EXPECT_LE(blended, 250);
    EXPECT_EQ(taps.front(), (Tap{0, 0, 0}));
    EXPECT_EQ(taps.back(), (Tap{199, 199, 0}));
}

struct AxisCase {
    int src, dst;
};

std::string axis_name(const AxisCase& c) { return std::to_string(c.src) + "_to_" + std::to_string(c.dst); }

void PrintTo(const AxisCase& c, std::ostream* os) { *os << axis_name(c); }

class TapsCover : public ::testing::TestWithParam<AxisCase> {};

TEST_P(TapsCover, EverySourcePixelReachedAndInRange) {
    const auto [src, dst] = GetParam();
    const std::vector<Tap> taps = window::sharp_bilinear_taps(src, dst);
    ASSERT_EQ(static_cast<int>(taps.size()), dst);
    std::vector<bool> seen(src);
    for (const Tap& t : taps) {
        ASSERT_GE(t.i0, 0);
        ASSERT_LT(t.i1, src);
        ASSERT_GE(t.w, 0);
        ASSERT_LT(t.w, 256);
        seen[t.i0] = true;
        if (t.w) seen[t.i1] = true;
    }
    if (dst >= src) {
        for (int i = 0; i < src; ++i) EXPECT_TRUE(seen[i]) << i;
    }
}

// The modes' sizes to the pictures of common windows, and shrinking.
INSTANTIATE_TEST_SUITE_P(Axes, TapsCover,
                         ::testing::Values(AxisCase{720, 640}, AxisCase{400, 480}, AxisCase{350, 480},
                                           AxisCase{200, 480}, AxisCase{640, 1440}, AxisCase{480, 1080},
                                           AxisCase{400, 1080}, AxisCase{720, 1440}, AxisCase{640, 320},
                                           AxisCase{1, 7}),
                         case_name::by(axis_name));

TEST(OutputSpan, CoversEveryOutputPixelThatReadsTheChange) {
    const std::vector<Tap> taps = window::sharp_bilinear_taps(200, 480);
    for (int lo = 0; lo < 200; lo += 7) {
        const Span s = source_rects::output_span(taps, lo, lo + 3);
        for (int o = 0; o < 480; ++o) {
            const Tap& t = taps[o];
            const bool reads = (t.i0 >= lo && t.i0 < lo + 3) || (t.w && t.i1 >= lo && t.i1 < lo + 3);
            if (reads) {
                EXPECT_GE(o, s.first) << lo;
                EXPECT_LT(o, s.last) << lo;
            }
        }
    }
}

// A 2 x 2 source of distinct colours.
const std::vector<std::uint32_t> quad = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

TEST(Scaler, DoublesWithoutBlending) {
    window::Scaler s;
    s.set(2, 2, 4, 4);
    std::vector<std::uint32_t> out(16, 0xDEADBEEF);
    s.scale(quad.data(), 2, out.data(), 4, {0, 0, 4, 4});
    const std::vector<std::uint32_t> expected = {0x000000, 0x000000, 0xFF0000, 0xFF0000, 0x000000, 0x000000,
                                                 0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF,
                                                 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF};
    EXPECT_EQ(out, expected);
}

TEST(Scaler, BlendsTheSeamChannelByChannel) {
    window::Scaler s;
    s.set(2, 1, 5, 1);  // 2x to 4, then 4 to 5: the middle pixel straddles the seam
    std::vector<std::uint32_t> out(5);
    const std::uint32_t row[] = {0x10FF00, 0x3000FF};
    s.scale(row, 2, out.data(), 5, {0, 0, 5, 1});
    EXPECT_EQ(out[0], 0x10FF00u);
    EXPECT_EQ(out[4], 0x3000FFu);
    const std::uint32_t mid = out[2];
    EXPECT_GT((mid >> 16) & 0xFF, 0x10u);
    EXPECT_LT((mid >> 16) & 0xFF, 0x30u);
    EXPECT_GT((mid >> 8) & 0xFF, 0u);  // green fading out, no carry into red
    EXPECT_LT((mid >> 8) & 0xFF, 0xFFu);
    EXPECT_GT(mid & 0xFF, 0u);
    EXPECT_EQ(mid >> 24, 0u);
}

TEST(Scaler, RegionWritesOnlyInsideAndSetsAlpha) {
    window::Scaler s;
    s.set(2, 2, 4, 4);
    std::vector<std::uint32_t> out(6 * 4, 0x12345678);  // pitch 6: two spare pixels a row
    s.scale(quad.data(), 2, out.data(), 6, {2, 1, 2, 2}, 0xFF000000);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            const std::uint32_t v = out[y * 6 + x];
            if (!inside) { EXPECT_EQ(v, 0x12345678u) << x << "," << y; }
        }
    EXPECT_EQ(out[1 * 6 + 2], 0xFFFF0000u);
    EXPECT_EQ(out[2 * 6 + 3], 0xFF0000FFu);
}

TEST(Scaler, OutputRectOfAChange) {
    window::Scaler s;
    s.set(640, 480, 1280, 960);
    EXPECT_EQ(source_rects::output_rect(s, {10, 20, 5, 1}), (Rect{20, 40, 10, 2}));
    s.set(640, 200, 640, 480);
    const Rect r = source_rects::output_rect(s, {0, 100, 640, 1});
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.w, 640);
    EXPECT_GE(r.h, 2);  // at least the doubled row
    EXPECT_LE(r.h, 4);  // plus the blended rows at its edges
}

// The reach tables, the scaler's across and one made alike down, give what the
// search in the taps finds, for every source range.
TEST(Scaler, ReachTablesAgreeWithTheSearch) {
    for (const auto [sw, sh, dw, dh] : {std::array{640, 480, 2880, 2160}, std::array{640, 200, 1440, 1080},
                                        std::array{720, 400, 640, 480}, std::array{640, 350, 500, 375}}) {
        window::Scaler s;
        s.set(sw, sh, dw, dh);
        for (int lo = 0; lo <= sw; lo += 7)
            for (int hi = lo; hi <= sw; hi += 13)
                ASSERT_EQ(s.columns_reading(lo, hi), source_rects::output_span(s.xs, lo, hi))
                    << sw << " " << lo << " " << hi;
        window::TapReach rows;
        rows.set(s.ys, sh);
        for (int lo = 0; lo <= sh; lo += 5)
            for (int hi = lo; hi <= sh; hi += 11)
                ASSERT_EQ(rows.reading(lo, hi), source_rects::output_span(s.ys, lo, hi))
                    << sh << " " << lo << " " << hi;
    }
}

// Each output pixel is the two taps' mix down of their mixes across, whether its
// region is scaled across first (any that is scaled across, or a large one) or row
// by row (a small one at the picture's own width).
TEST(Scaler, LargeAndSmallRegionsGiveTheSameBilinearPixels) {
    const auto mix = [](std::uint32_t a, std::uint32_t b, int w) {
        std::uint32_t out = 0;
        for (int shift : {0, 8, 16}) {
            const std::uint32_t ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
            out |= ((ca * (256 - w) + cb * w) >> 8) << shift;
        }
        return out;
    };
    for (const auto [sw, sh, dw, dh] :
         {std::array{640, 480, 640, 480}, std::array{160, 100, 500, 375}, std::array{180, 100, 160, 120},
          std::array{64, 48, 288, 216}, std::array{64, 20, 64, 48}}) {
        std::vector<std::uint32_t> src(static_cast<std::size_t>(sw) * sh);
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
        window::Scaler s;
        s.set(sw, sh, dw, dh);
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(dw) * dh), tiled(whole.size());
        s.scale(src.data(), sw, whole.data(), dw, {0, 0, dw, dh}, 0xFF000000);
        for (int y = 0; y < dh; y += 7)
            for (int x = 0; x < dw; x += 9) s.scale(src.data(), sw, tiled.data(), dw, {x, y, 9, 7}, 0xFF000000);
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) {
                const Tap tx = s.xs[static_cast<std::size_t>(x)], ty = s.ys[static_cast<std::size_t>(y)];
                const int pitch = sw;  // clang before 16 lets no lambda capture a structured binding
                const auto at = [&](int r, int c) { return src[static_cast<std::size_t>(r) * pitch + c]; };
                const std::uint32_t want = mix(mix(at(ty.i0, tx.i0), at(ty.i0, tx.i1), tx.w),
                                               mix(at(ty.i1, tx.i0), at(ty.i1, tx.i1), tx.w), ty.w) |
                                           0xFF000000;
                const std::size_t i = static_cast<std::size_t>(y) * dw + x;
                ASSERT_EQ(whole[i], want) << dw << "x" << dh << " whole at " << x << "," << y;
                ASSERT_EQ(tiled[i], want) << dw << "x" << dh << " tiled at " << x << "," << y;
            }
    }
}

}  // namespace
