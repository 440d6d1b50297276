// A window picture kept up to date by scaling only the changed rectangles equals
// the picture scaled whole, in any size of window.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "case_name.hpp"
#include "frontends/common/changed_areas.hpp"
#include "frontends/common/framebuffer_diff.hpp"
#include "frontends/common/picture_fit.hpp"
#include "frontends/window/changed_output.hpp"
#include "frontends/window/sharp_bilinear.hpp"
#include "source_rects_scaling.hpp"

namespace {

using picture::Rect;

struct SizeCase {
    // Also the row pitch of the source buffers, which are packed without padding.
    int src_w, src_h;  // the mode's picture
    int win_w, win_h;  // the window
};

// Serves both the test's name and the printed parameter, so two cases with the same four sizes
// would clash as gtest names.
std::string size_case_name(const SizeCase& c) {
    return case_name::size_name(c.src_w, c.src_h) + "_in_" + case_name::size_name(c.win_w, c.win_h);
}

void PrintTo(const SizeCase& c, std::ostream* os) { *os << size_case_name(c); }

// Colour numbers 0..15 to distinct 0x00RRGGBB colours.
std::uint32_t colour(std::uint8_t c) { return (c * 0x10u) << 16 | (255u - c * 0x10u) << 8 | (c * 37u & 0xFF); }

class PartialUpdate : public ::testing::TestWithParam<SizeCase> {};

// The two ways of finding what to scale again: rectangles of the source grown by
// the filter's reach, or the output pixels that read the marked source pixels.
enum class Found { by_source_rects, by_output_pixels };

// Declared ahead because both tests that call it stand before its definition.
void updated_frames_equal_whole(const SizeCase& k, Found how);

TEST_P(PartialUpdate, EqualsTheFrameScaledWhole) { updated_frames_equal_whole(GetParam(), Found::by_source_rects); }

TEST_P(PartialUpdate, EqualsTheFrameScaledWholeFromOutputPixels) {
    updated_frames_equal_whole(GetParam(), Found::by_output_pixels);
}

// Keeps one window buffer alive over twelve frames, rescaling only what changed, and compares it
// after each frame with a buffer scaled from nothing. The two ways of finding the changes share
// the pictures, so they differ only in the rectangles they draw.
void updated_frames_equal_whole(const SizeCase& k, Found how) {
    const Rect place = frontends::letterbox_4_3({k.win_w, k.win_h});
    window::Scaler scaler;
    // Set to the size of the letterboxed place, not of the window. Output rectangles are therefore
    // relative to the place, and origin moves them into the window.
    scaler.set(k.src_w, k.src_h, place.w, place.h);

    // Seeded from the window's size, so a failing case repeats exactly: 640 by 480 gives 640 * 7 +
    // 480 = 4960.
    std::mt19937 rng(k.win_w * 7 + k.win_h);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(k.src_w) * k.src_h);
    for (auto& p : px) p = static_cast<std::uint8_t>(rng() % 16);
    std::vector<std::uint32_t> rgb(px.size());
    const auto look_up = [&] {
        for (std::size_t i = 0; i < px.size(); ++i) rgb[i] = colour(px[i]);
    };
    look_up();
    frontends::FramebufferDiff diff;
    // The diff must start from the picture that is scaled whole below. Otherwise the first take()
    // would measure changes against something the window never showed.
    diff.reset(px.data(), k.src_w, k.src_h);

    // The window, letterbox included, updated frame by frame.
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(k.win_w) * k.win_h, 0);
    // Index of the place's first pixel in the window buffer. A place at x 10, y 2 in a window 700
    // wide starts at 2 * 700 + 10 = 1410.
    const std::ptrdiff_t origin = static_cast<std::ptrdiff_t>(place.y) * k.win_w + place.x;
    // The only time shown is scaled whole. From here on, a changed pixel that the rectangles miss
    // keeps its old colour and is caught by the comparison.
    scaler.scale(rgb.data(), k.src_w, shown.data() + origin, k.win_w, {0, 0, place.w, place.h});

    frontends::ChangedBands bands;
    window::ChangedOutput output;
    std::vector<Rect> changed, drawn;
    for (int frame = 0; frame < 12; ++frame) {
        // Lines in every direction, single pixels, and a frame with nothing new.
        const int lines = frame == 5 ? 0 : 1 + static_cast<int>(rng() % 6);
        for (int l = 0; l < lines; ++l) {
            int x = static_cast<int>(rng() % k.src_w), y = static_cast<int>(rng() % k.src_h);
            const int dx = static_cast<int>(rng() % 3) - 1, dy = static_cast<int>(rng() % 3) - 1;
            const auto c = static_cast<std::uint8_t>(rng() % 16);
            // Makes 1 to 200 steps. With dx and dy both 0 the same pixel is set again and again,
            // which gives the single-pixel changes.
            for (int n = static_cast<int>(rng() % 200); n >= 0; --n) {
                // Tested before the write, so a line that leaves the picture ends at its edge.
                if (x < 0 || y < 0 || x >= k.src_w || y >= k.src_h) break;
                px[static_cast<std::size_t>(y) * k.src_w + x] = c;
                x += dx;
                y += dy;
            }
        }
        // The diff reads colour numbers and the scaler reads rgb, so the table must be refreshed
        // before either way of scaling runs.
        look_up();
        diff.take(px.data(), k.src_w, k.src_h, bands, true);
        if (how == Found::by_source_rects) {
            changed.clear();
            for (const frontends::Area& a : frontends::changed_areas(bands, 256, 4, 4))
                changed.push_back({a.x, a.y, a.w, a.h});
            source_rects::scale_changed(scaler, rgb.data(), k.src_w, shown.data() + origin, k.win_w, changed, drawn);
        } else {
            output.find(scaler, bands, 16, drawn);
            // Compares neighbours: the next rectangle starts on a lower row, or on the same row at
            // or past the previous right edge. After x 16, width 32, the next may begin at 48. A
            // list of none or one passes untested, as in the frame without lines.
            for (std::size_t i = 1; i < drawn.size(); ++i)
                ASSERT_TRUE(drawn[i].y > drawn[i - 1].y ||
                            (drawn[i].y == drawn[i - 1].y && drawn[i].x >= drawn[i - 1].x + drawn[i - 1].w))
                    << "rectangles overlap or are out of order";
            scaler.scale_rects(rgb.data(), k.src_w, shown.data() + origin, k.win_w, drawn);
        }

        // Starts at zero like shown did, so the bars around the place must still be zero in both.
        std::vector<std::uint32_t> whole(shown.size(), 0);
        scaler.scale(rgb.data(), k.src_w, whole.data() + origin, k.win_w, {0, 0, place.w, place.h});
        // Covers the whole window and not just the place, so a rectangle that spills into the bars
        // fails too.
        for (int y = 0; y < k.win_h; ++y)
            for (int x = 0; x < k.win_w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * k.win_w + x;
                ASSERT_EQ(shown[i], whole[i]) << "frame " << frame << " at " << x << "," << y;
            }
    }
}

// The modes' pictures in windows at whole multiples, between them, shrunk, and
// letterboxed either way.
INSTANTIATE_TEST_SUITE_P(Windows, PartialUpdate,
                         ::testing::Values(SizeCase{640, 480, 640, 480}, SizeCase{640, 480, 1280, 960},
                                           SizeCase{640, 480, 800, 600}, SizeCase{640, 480, 1366, 768},
                                           SizeCase{640, 480, 3840, 2160}, SizeCase{640, 480, 700, 900},
                                           SizeCase{640, 350, 1024, 768}, SizeCase{640, 350, 1920, 1080},
                                           SizeCase{640, 200, 1440, 1080}, SizeCase{640, 200, 1000, 1000},
                                           SizeCase{720, 400, 640, 480}, SizeCase{720, 400, 2560, 1440},
                                           SizeCase{640, 480, 500, 375}),
                         case_name::by(size_case_name));

}  // namespace
