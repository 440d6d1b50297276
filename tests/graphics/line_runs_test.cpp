// Thin solid lines are drawn a run of pixels at a time. They must be the very pixels
// of the pixel-at-a-time walk they replaced, kept here as the reference: the same
// Bresenham decisions, clipped the same way, nothing written beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "case_name.hpp"
#include "modes.hpp"
#include "pixels.hpp"
#include "platform/library/graphics/line_raster.hpp"

namespace {

// The rasteriser before runs: every pixel of the clipped walk, one store each.
void reference_walk(std::vector<std::uint8_t>& fb, int pitch, const pc::LineWalk& w, std::uint8_t c) {
    const std::ptrdiff_t sx = w.sx, sy = static_cast<std::ptrdiff_t>(w.sy) * pitch;
    const std::ptrdiff_t main = w.x_major ? sx : sy, minor = w.x_major ? sy : sx;
    std::ptrdiff_t at = static_cast<std::ptrdiff_t>(w.y) * pitch + w.x;
    std::int64_t d = w.d;
    for (int n = w.count; n > 0; --n) {
        fb[static_cast<std::size_t>(at)] = c;
        if (d >= 0) {
            at += main + minor;
            d += w.step;
        } else {
            at += main;
            d += w.keep;
        }
    }
}

struct Screen {
    const char* name;
    pc::VideoMode mode;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class LineRuns : public ::testing::TestWithParam<Screen> {
protected:
    // Draws the segment over a noisy picture with both rasterisers and compares.
    void check(int x1, int y1, int x2, int y2) {
        const int w = g.width(), h = g.height();
        const std::uint8_t c = static_cast<std::uint8_t>(1 + rng() % 15);
        std::uint8_t* fb = g.framebuffer();
        std::copy(noise.begin(), noise.end(), fb);
        std::vector<std::uint8_t> want = noise;
        const pc::LineWalk walk = pc::clip_line(x1, y1, x2, y2, w, h);
        reference_walk(want, w, walk, c);
        s.set_color(c);
        const long written = pc::draw_line(g, s, x1, y1, x2, y2);
        ASSERT_EQ(walk.count, written) << x1 << "," << y1 << " -> " << x2 << "," << y2;
        if (std::equal(want.begin(), want.end(), fb)) return;
        const auto at = std::mismatch(want.begin(), want.end(), fb).first - want.begin();
        FAIL() << "pixel " << at % w << "," << at / w << " of " << x1 << "," << y1 << " -> " << x2 << "," << y2;
    }
    void SetUp() override {
        g.set_mode(GetParam().mode);
        noise.resize(static_cast<std::size_t>(g.width()) * g.height());
        for (auto& p : noise) p = static_cast<std::uint8_t>(rng() % 16);
    }
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    std::mt19937 rng{20240611};
    std::vector<std::uint8_t> noise;
};

TEST_P(LineRuns, RandomSegmentsOnAndAroundTheScreen) {
    const int w = g.width(), h = g.height();
    std::uniform_int_distribution<int> x(-w / 2, w + w / 2), y(-h / 2, h + h / 2);
    for (int n = 0; n < 3000; ++n) check(x(rng), y(rng), x(rng), y(rng));
}

TEST_P(LineRuns, EverySlopeFromEveryCorner) {
    // Runs of every length a line can have, in all eight octants, from each end.
    const int w = g.width() - 1, h = g.height() - 1;
    for (int minor = 0; minor <= 40; ++minor) {
        for (const int major : {1, 2, 3, 7, 8, 9, 16, 17, 31, 33, 64, 65, 200, 639}) {
            if (minor > major) continue;
            for (const bool x_major : {true, false}) {
                const int dx = x_major ? major : minor, dy = x_major ? minor : major;
                check(0, 0, dx, dy);
                check(w, 0, w - dx, dy);
                check(0, h, dx, h - dy);
                check(w, h, w - dx, h - dy);
            }
        }
    }
}

TEST_P(LineRuns, ShallowLinesCutByTheEdges) {
    std::uniform_int_distribution<int> slope(2, 70), start(-900, -1), row(-5, g.height() + 5);
    for (int n = 0; n < 1500; ++n) {
        const int y = row(rng), run = slope(rng), x0 = start(rng);
        const int len = 600 + static_cast<int>(rng() % 900);
        const int rise = len / run * (rng() % 2 ? 1 : -1);
        if (rng() % 2)
            check(x0, y, x0 + len, y + rise);
        else
            check(y, x0, y + rise, x0 + len);  // the same, steep
    }
}

TEST_P(LineRuns, RunsAtTheEndOfVideoMemory) {
    // A short run is filled by reading and writing 16 bytes, which must not pass the
    // framebuffer's last byte: runs of every length in the bottom right corner, both ways.
    const int w = g.width() - 1, h = g.height() - 1;
    for (int run = 2; run <= 18; ++run) {
        for (int back = 0; back <= 17; ++back) {
            for (int rows = 1; rows <= 3; ++rows) {
                const int len = run * rows;
                check(w - back - len, h - rows, w - back, h);
                check(w - back, h, w - back - len, h - rows);
                check(w - back - len, h, w - back, h - rows);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LineRuns,
                         ::testing::Values(Screen{"vga480", gfx_test::vga_640x480()},
                                           Screen{"ega200", gfx_test::ega_640x200()},
                                           Screen{"odd_37x23", gfx_test::sized(gfx_test::vga_640x480(), 37, 23)},
                                           Screen{"one_row", gfx_test::sized(gfx_test::vga_640x480(), 50, 1)},
                                           Screen{"one_column", gfx_test::sized(gfx_test::vga_640x480(), 1, 50)}),
                         case_name::by(&Screen::name));

}  // namespace
