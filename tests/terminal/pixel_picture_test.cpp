// The graphics picture in sixel or kitty's images, frame after frame, on a model
// terminal: what the images build is, at the picture's place, the screen as the
// runner's PNG shows it (stretched to 4:3, at a whole multiple; sixel's colours
// through its percentages), in whichever way the changes were sent; black around
// it; no image reaches the last row; kitty's images over the picture are taken off
// with the next whole one. Through tmux, from a pane inside the outer terminal,
// the same picture at the pane's place.
#include "frontends/terminal/pixel_picture.hpp"
#include "case_name.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "picture/screen_render.hpp"
#include "pixel_terminal_model.hpp"
#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/graphics_driver.hpp"
#include "platform/machine/machine.hpp"
#include "tmux_model.hpp"

namespace {

using terminal::PixelMethod;

struct Case {
    const char* name;
    pc::Adapter adapter;
    int driver, mode;
    int cols, rows, cell_w, cell_h;
    PixelMethod method;
    int scale;  // expected
    // Through tmux, the pane's top left cell in the outer terminal.
    int tmux_col = -1, tmux_row = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PixelFrames : public ::testing::TestWithParam<Case> {
protected:
    PixelFrames() : m(settings()) {
        const Case& c = GetParam();
        m.enter_graphics(pc::graphics_mode_for(c.adapter, c.driver, c.mode));
    }
    pc::Settings settings() const {
        pc::Settings s;
        s.adapter = GetParam().adapter;
        return s;
    }
    // Strokes as a pattern draws them, now and then new colours or a clear.
    void draw_some(std::mt19937& rng) {
        pc::GraphicsAdapter& g = m.graphics();
        const int w = g.width(), h = g.height();
        for (int k = static_cast<int>(rng() % 6); k > 0; --k) {
            const unsigned what = rng() % 100;
            drawing.set_color(static_cast<int>(rng() % 16));
            const int x0 = static_cast<int>(rng() % static_cast<unsigned>(w));
            const int y0 = static_cast<int>(rng() % static_cast<unsigned>(h));
            if (what < 80) {
                pc::draw_line(g, drawing, x0, y0, x0 + static_cast<int>(rng() % 61) - 30,
                              y0 + static_cast<int>(rng() % 61) - 30);
            } else if (what < 94) {
                pc::draw_line(g, drawing, x0, y0, w - 1 - x0, h - 1 - y0);
            } else if (what < 97) {
                g.set_dac(static_cast<int>(rng() % 16),
                          {static_cast<std::uint8_t>(rng() % 64), static_cast<std::uint8_t>(rng() % 64),
                           static_cast<std::uint8_t>(rng() % 64)});
            } else if (what < 99) {
                g.set_palette_register(0, static_cast<std::uint8_t>(rng() % 64));
            } else {
                g.clear();
            }
        }
    }
    pc::Machine m;
    pc::DrawingState drawing;
};

TEST_P(PixelFrames, BuildTheRunnersPicture) {
    const Case& c = GetParam();
    terminal::PixelPicture picture(c.method, settings::ColourTier::direct24);
    const bool tmux = c.tmux_col >= 0;
    if (tmux) picture.pass_through_tmux(c.tmux_col, c.tmux_row);
    picture.resize(c.cols, c.rows, {c.cell_w, c.cell_h});
    ASSERT_TRUE(picture.takes(m));
    const int pane_col = tmux ? c.tmux_col : 0, pane_row = tmux ? c.tmux_row : 0;
    terminal_test::PixelTerminalModel term(pane_col + c.cols, pane_row + c.rows, c.cell_w, c.cell_h);
    std::mt19937 rng(static_cast<unsigned>(c.cols * 31 + c.cell_h));
    picture::Frame screen, shown;
    std::uint64_t bytes = 0;
    std::size_t most_kept = 0;
    for (int frame = 0; frame < 200; ++frame) {
        if (frame > 0) draw_some(rng);
        std::string out;
        picture.show(m, out);
        // Whole frames go at half the rate: the next frame brings what waited.
        if (c.method == PixelMethod::sixel_frames && out.empty()) picture.show(m, out);
        bytes += out.size();
        int kept = 0;
        term.feed(tmux ? terminal_test::tmux_passes_on(out, pane_col, pane_row, &kept) : out);
        ASSERT_EQ(kept, 0) << "an image tmux keeps, frame " << frame;
        ASSERT_FALSE(term.bad) << term.why << " frame " << frame;
        ASSERT_FALSE(term.scrolled) << "frame " << frame;
        most_kept = std::max(most_kept, term.kitty_kept);
        const terminal::PixelFit& fit = picture.fit();
        ASSERT_EQ(fit.scale, c.scale);
        picture::render_graphics(m.graphics(), screen);
        picture::stretch_to_4_3(screen, shown);
        const int x0 = (pane_col + fit.col) * c.cell_w, y0 = (pane_row + fit.row) * c.cell_h;
        for (int y = 0; y < fit.height; ++y)
            for (int x = 0; x < fit.width; ++x) {
                const std::uint32_t rgb =
                    shown.rgb[static_cast<std::size_t>(y / fit.scale) * shown.width + x / fit.scale];
                const std::uint32_t want = c.method == PixelMethod::kitty ? rgb : terminal_test::through_percent(rgb);
                ASSERT_EQ(term.at(x0 + x, y0 + y), want) << "pixel " << x << "," << y << " frame " << frame;
            }
        if (x0 > 0) { ASSERT_EQ(term.at(x0 - 1, y0), 0u) << "black to the left"; }
        ASSERT_EQ(term.at(x0, (pane_row + c.rows) * c.cell_h - 1), 0u) << "black on the last row";
    }
    EXPECT_EQ(term.clears, 1) << "one clear, on the first frame of the mode";
    EXPECT_EQ(term.why, "");
    // An unchanged screen sends nothing.
    std::string out;
    picture.show(m, out);
    EXPECT_EQ(out, "");
    if (c.method == PixelMethod::sixel_changes) { EXPECT_GT(term.images, 120) << "changes are sent in boxes"; }
    RecordProperty("bytes", static_cast<int>(bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PixelFrames,
    ::testing::Values(
        Case{"vga_xterm_6x13", pc::Adapter::vga, pc::driver::vga, 2, 120, 42, 6, 13, PixelMethod::sixel_changes, 1},
        Case{"vga_doubled_7x15", pc::Adapter::vga, pc::driver::vga, 2, 200, 70, 7, 15, PixelMethod::sixel_changes, 2},
        Case{"vga_whole_frames", pc::Adapter::vga, pc::driver::vga, 2, 120, 42, 6, 13, PixelMethod::sixel_frames, 1},
        Case{"ega_stretched_4_3_9x18", pc::Adapter::ega, pc::driver::ega, 1, 80, 30, 9, 18, PixelMethod::sixel_changes,
             1},
        Case{"vga_kitty_6x13", pc::Adapter::vga, pc::driver::vga, 2, 120, 42, 6, 13, PixelMethod::kitty, 1},
        Case{"ega_kitty_doubled_9x18", pc::Adapter::ega, pc::driver::ega, 1, 160, 60, 9, 18, PixelMethod::kitty, 2},
        Case{"ega64_rows_repeat_10x20", pc::Adapter::ega64, pc::driver::ega64, 0, 70, 27, 10, 20,
             PixelMethod::sixel_changes, 1},
        Case{"tmux_pane_at_the_top_left", pc::Adapter::vga, pc::driver::vga, 2, 120, 41, 6, 13,
             PixelMethod::sixel_changes, 1, 0, 0},
        Case{"tmux_pane_below_its_status_line", pc::Adapter::vga, pc::driver::vga, 2, 120, 41, 6, 13,
             PixelMethod::sixel_changes, 1, 0, 1},
        Case{"tmux_pane_split_right", pc::Adapter::vga, pc::driver::vga, 2, 110, 41, 6, 13, PixelMethod::sixel_changes,
             1, 61, 0},
        Case{"tmux_whole_frames", pc::Adapter::vga, pc::driver::vga, 2, 120, 41, 6, 13, PixelMethod::sixel_frames, 1, 3,
             2},
        Case{"tmux_kitty", pc::Adapter::vga, pc::driver::vga, 2, 120, 41, 6, 13, PixelMethod::kitty, 1, 5, 1}),
    case_name::by(&Case::name));

// A mode change clears the screen and the picture is drawn whole at its new place.
TEST(SixelPicture, ModeChangeClearsAndDrawsWhole) {
    pc::Settings s;
    s.adapter = pc::Adapter::vga;
    pc::Machine m(s);
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2));
    terminal::PixelPicture picture(PixelMethod::sixel_changes, settings::ColourTier::ansi16);
    picture.resize(120, 42, {6, 13});
    terminal_test::PixelTerminalModel term(120, 42, 6, 13);
    std::string out;
    picture.show(m, out);
    term.feed(out);
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 1));  // 640 x 350
    out.clear();
    picture.show(m, out);
    term.feed(out);
    EXPECT_FALSE(term.bad) << term.why;
    EXPECT_EQ(term.clears, 2);
    EXPECT_EQ(term.images, 2);
}

// Too small for 1:1, or with no cell size known: the picture is not taken, and
// half blocks show it.
TEST(SixelPicture, NotTakenWhereItDoesNotFit) {
    pc::Settings s;
    s.adapter = pc::Adapter::vga;
    pc::Machine m(s);
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2));
    terminal::PixelPicture picture(PixelMethod::sixel_changes, settings::ColourTier::ansi16);
    picture.resize(80, 24, {8, 16});  // 640 x 368 above the last row
    EXPECT_FALSE(picture.takes(m));
    picture.resize(200, 60, {0, 0});
    EXPECT_FALSE(picture.takes(m));
    terminal::PixelPicture blocks(PixelMethod::blocks, settings::ColourTier::ansi16);
    blocks.resize(200, 60, {8, 16});
    EXPECT_FALSE(blocks.takes(m));
}

}  // namespace
