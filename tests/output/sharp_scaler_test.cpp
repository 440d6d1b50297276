#include <gtest/gtest.h>

#include <set>

#include "output/sharp_scaler.hpp"

namespace {

// A picture where every pixel differs from its neighbours, so that any wrong source
// pixel shows.
picture::Frame numbered(int w, int h) {
    picture::Frame f{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    for (std::size_t i = 0; i < f.rgb.size(); ++i) f.rgb[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    return f;
}

TEST(SharpScaler, OnItsOwnCanvasIsExactlyTheScreenshot) {
    // The screen modes: text 720 x 400 and 640 x 350, graphics 640 x 480/350/200.
    const std::pair<int, int> modes[] = {{720, 400}, {640, 350}, {640, 480}, {640, 200}, {720, 350}};
    output::SharpScaler scaler;
    for (auto [w, h] : modes) {
        const picture::Frame in = numbered(w, h);
        picture::Frame want, got;
        picture::stretch_to_4_3(in, want);
        const output::CanvasSize canvas = output::canvas_for(in);
        scaler.scale(in, canvas.width, canvas.height, got);
        EXPECT_EQ(got.width, want.width) << w << "x" << h;
        EXPECT_EQ(got.height, want.height) << w << "x" << h;
        EXPECT_TRUE(got.rgb == want.rgb) << w << "x" << h;
    }
}

TEST(SharpScaler, OntoAnotherCanvasEveryPixelIsASourcePixel) {
    // Graphics on the title's 720 x 540 canvas: each source pixel 1 or 2 wide, in
    // order, no colour made up.
    const picture::Frame in = numbered(640, 480);
    output::SharpScaler scaler;
    picture::Frame out;
    scaler.scale(in, 720, 540, out);
    ASSERT_EQ(out.rgb.size(), 720u * 540);
    for (int y : {0, 8, 9, 539}) {
        int last = -1;
        for (int x = 0; x < 720; ++x) {
            const int sx = x * 640 / 720, sy = y * 480 / 540;
            EXPECT_EQ(out.rgb[static_cast<std::size_t>(y) * 720 + x], in.rgb[static_cast<std::size_t>(sy) * 640 + sx]);
            EXPECT_TRUE(sx == last || sx == last + 1);
            last = sx;
        }
    }
    // Back to a smaller canvas after a larger source: the column table follows.
    scaler.scale(numbered(720, 400), 640, 480, out);
    EXPECT_EQ(out.rgb[1], numbered(720, 400).rgb[1]);
}

}  // namespace
