/*
 * These tests build small frames in memory and compare a frame with the one before it.
 * changed_rect gives the smallest rectangle around the differing pixels, and diff_frames describes
 * that rectangle with a colour list and one byte per pixel, either an index into the list or the
 * unchanged mark.
 */
#include <gtest/gtest.h>

#include "output/frame_diff.hpp"

namespace {

using picture::Rect;
using output::FrameChange;

picture::Frame filled(int w, int h, std::uint32_t c) {
    return picture::Frame{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, c)};
}

// Pixels lie row by row, so (3, 1) in a frame 8 wide is index 11. Nothing checks the range.
void put(picture::Frame& f, int x, int y, std::uint32_t c) { f.rgb[static_cast<std::size_t>(y) * f.width + x] = c; }

TEST(ChangedRect, HoldsEveryChangedPixelAndNoMore) {
    struct Case {
        std::vector<std::pair<int, int>> pixels;
        // Position, then size: columns 5 to 34 and rows 3 to 26 give {5, 3, 30, 24}.
        Rect want;
    };
    // The pattern changes a pixel and its mirror images together.
    const Case cases[] = {
        {{}, {}},
        {{{0, 0}}, {0, 0, 1, 1}},
        {{{39, 29}}, {39, 29, 1, 1}},
        {{{5, 3}, {34, 3}, {5, 26}, {34, 26}}, {5, 3, 30, 24}},
        {{{20, 10}, {0, 15}, {39, 12}}, {0, 10, 40, 6}},
        {{{7, 0}, {3, 29}}, {3, 0, 5, 30}},
    };
    const picture::Frame before = filled(40, 30, 0x112233);
    for (const Case& c : cases) {
        picture::Frame now = before;
        for (auto [x, y] : c.pixels) put(now, x, y, 0xFFFFFF);
        EXPECT_EQ(output::changed_rect(before, now), c.want) << c.pixels.size() << " pixels";
    }
}

TEST(DiffFrames, UnchangedPixelsInsideTheRectAreMarkedAndColoursNumbered) {
    picture::Frame before = filled(8, 4, 0x000000);
    put(before, 3, 1, 0x0000AA);
    picture::Frame now = before;
    put(now, 1, 1, 0xAA0000);
    put(now, 3, 1, 0x000000);  // back to the background: a change too
    put(now, 2, 2, 0xAA0000);
    FrameChange c;
    output::diff_frames(before, now, c);
    EXPECT_EQ(c.rect, (Rect{1, 1, 3, 2}));
    // Numbered in the order first met, row by row from the rectangle's top left.
    EXPECT_EQ(c.colours, (std::vector<std::uint32_t>{0xAA0000, 0x000000}));
    constexpr std::uint8_t u = FrameChange::unchanged;
    EXPECT_EQ(c.pixels, (std::vector<std::uint8_t>{0, u, 1, u, 0, u}));
    EXPECT_FALSE(c.too_many_colours);
}

TEST(DiffFrames, FirstFrameIsWholeWithEveryColour) {
    picture::Frame now = filled(4, 2, 0x000000);
    put(now, 3, 1, 0x5555FF);
    FrameChange c;
    // With an empty frame before, no pixel counts as unchanged, not even a black one.
    output::diff_frames(picture::Frame{}, now, c);
    EXPECT_EQ(c.rect, (Rect{0, 0, 4, 2}));
    EXPECT_EQ(c.colours, (std::vector<std::uint32_t>{0x000000, 0x5555FF}));
    EXPECT_EQ(c.pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(DiffFrames, MoreColoursThanATableHoldsAreReported) {
    picture::Frame now = filled(16, 16, 0);
    // 256 different greys. One of a byte's 256 values is the unchanged mark, which leaves room for
    // 255 colours.
    for (std::size_t i = 0; i < now.rgb.size(); ++i) now.rgb[i] = static_cast<std::uint32_t>(i) * 0x010101u;
    FrameChange c;
    output::diff_frames(picture::Frame{}, now, c);
    EXPECT_TRUE(c.too_many_colours);
    now.rgb[255] = now.rgb[0];  // 255 colours: fits
    // The same c is used again, so the flag and the list must start afresh on each call.
    output::diff_frames(picture::Frame{}, now, c);
    EXPECT_FALSE(c.too_many_colours);
    EXPECT_EQ(c.colours.size(), 255u);
}

}  // namespace
