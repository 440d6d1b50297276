// A frame built from the changes since the last one must equal the frame
// converted whole: in the cell grid, and on the terminal the encoder's bytes
// build from both.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "frontends/common/changed_bands.hpp"
#include "frontends/terminal/machine_picture.hpp"
#include "frontends/terminal/picture_grid.hpp"
#include "frontends/terminal/screen_encoder.hpp"
#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/fill_poly.hpp"
#include "platform/library/graphics/graphics_driver.hpp"
#include "platform/machine/machine.hpp"
#include "vt_model.hpp"

namespace {

using terminal::CellGrid;
using frontends::ChangedBands;
using terminal::Charset;
using terminal::ColourTier;

// The runs of units a row of bands marks.
std::vector<std::pair<int, int>> spans(const ChangedBands& b, int row) {
    std::vector<std::pair<int, int>> out;
    b.for_each_span(b.row(row), [&](int first, int end) { out.emplace_back(first, end); });
    return out;
}

TEST(CellGrid, SetMarksOnlyTheCellsThatDiffer) {
    CellGrid g;
    g.resize(40, 2);
    g.forget_written();
    terminal::Cell row[10];
    row[3].ch = U'x';
    row[6].bg = 0x123456;
    g.set(1, 20, row, 10);  // cells 20..29; only 23 and 26 differ from blanks
    EXPECT_EQ(spans(g.written(), 1), (std::vector<std::pair<int, int>>{{23, 27}}));
    EXPECT_FALSE(g.written().any(g.written().row(0)));
    g.forget_written();
    g.set(1, 20, row, 10);
    EXPECT_FALSE(g.written().any(g.written().row(1)));
    EXPECT_EQ(g.at(23, 1).ch, U'x');
}

struct Case {
    const char* name;
    pc::Adapter adapter;
    int driver, mode;
    int cols, rows;  // terminal
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Random drawing on the emulated adapter, shown frame by frame in a grid that
// keeps what it drew, against a fresh grid drawn whole from the same screen.
class PartialFrames : public ::testing::TestWithParam<Case> {
protected:
    PartialFrames() : m(settings()) {
        const Case& c = GetParam();
        m.enter_graphics(pc::graphics_mode_for(c.adapter, c.driver, c.mode));
        kept.resize(c.cols, c.rows);
    }
    pc::Settings settings() const {
        pc::Settings s;
        s.adapter = GetParam().adapter;
        return s;
    }
    // A few of what the program does between two frames.
    void draw_some(std::mt19937& rng) {
        pc::GraphicsAdapter& g = m.graphics();
        pc::DrawingState& st = drawing;
        const int w = g.width(), h = g.height();
        auto x = [&] { return static_cast<int>(rng() % static_cast<unsigned>(w + 40)) - 20; };
        auto y = [&] { return static_cast<int>(rng() % static_cast<unsigned>(h + 40)) - 20; };
        const int ops = static_cast<int>(rng() % 7);
        for (int k = 0; k < ops; ++k) {
            const unsigned what = rng() % 100;
            st.set_color(static_cast<int>(rng() % 16));
            if (what < 55) {
                const int x0 = x(), y0 = y();
                // Mostly short strokes, as a pattern draws them; some across the screen.
                if (rng() % 4)
                    pc::draw_line(g, st, x0, y0, x0 + static_cast<int>(rng() % 31) - 15,
                                  y0 + static_cast<int>(rng() % 31) - 15);
                else
                    pc::draw_line(g, st, x0, y0, x(), y());
            } else if (what < 70) {
                const int px = static_cast<int>(rng() % static_cast<unsigned>(w));
                const int py = static_cast<int>(rng() % static_cast<unsigned>(h));
                pc::draw_line(g, st, px, py, px, py);
            } else if (what < 80) {
                st.set_line_style(static_cast<int>(rng() % 5), 0xF0F0u, rng() % 2 ? 3 : 1);
            } else if (what < 88) {
                const int cx = x(), cy = y();
                const int xy[] = {cx, cy, cx + 40, cy + 5, cx + 10, cy + 30};
                st.set_fill_style(1, static_cast<int>(rng() % 16));
                pc::fill_poly(g, st, 3, xy);
            } else if (what < 93) {
                g.set_dac(static_cast<int>(rng() % 16),
                          {static_cast<std::uint8_t>(rng() % 64), static_cast<std::uint8_t>(rng() % 64),
                           static_cast<std::uint8_t>(rng() % 64)});
            } else if (what < 96) {
                const int c = static_cast<int>(rng() % 16);  // as setbkcolor does it
                g.set_palette_register(0, c == 0 ? 0 : g.palette_register(c));
            } else if (what < 98) {
                g.clear();
            }
            // else: nothing at all this time
        }
    }
    pc::Machine m;
    pc::DrawingState drawing;
    CellGrid kept;
};

TEST_P(PartialFrames, EqualTheFrameConvertedWhole) {
    const Case& c = GetParam();
    std::mt19937 rng(static_cast<unsigned>(c.cols * 1000 + c.rows));
    terminal::ScreenEncoder utf8(ColourTier::direct24), ascii(ColourTier::ansi16, Charset::ascii);
    terminal_test::VtModel vt_utf8(c.cols, c.rows), vt_ascii(c.cols, c.rows);
    CellGrid kept_ascii;  // a second grid kept the same way, for the second encoder
    kept_ascii.resize(c.cols, c.rows);
    for (int frame = 0; frame < 150; ++frame) {
        draw_some(rng);
        terminal::draw_machine(m, static_cast<std::uint64_t>(frame), kept);
        terminal::draw_machine(m, static_cast<std::uint64_t>(frame), kept_ascii);
        CellGrid whole;
        whole.resize(c.cols, c.rows);
        terminal::draw_machine(m, static_cast<std::uint64_t>(frame), whole);
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col)
                ASSERT_EQ(kept.at(col, r), whole.at(col, r)) << "cell " << col << "," << r << " frame " << frame;
        std::string out;
        utf8.encode(kept, out);
        vt_utf8.feed(out);
        ASSERT_TRUE(terminal_test::shows(vt_utf8, whole, ColourTier::direct24)) << "frame " << frame;
        out.clear();
        ascii.encode(kept_ascii, out);
        vt_ascii.feed(out);
        ASSERT_TRUE(terminal_test::shows(vt_ascii, whole, ColourTier::ansi16, Charset::ascii)) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PartialFrames,
    ::testing::Values(Case{"vga_160x50", pc::Adapter::vga, pc::driver::vga, 2, 160, 50},
                      Case{"vga_480x150", pc::Adapter::vga, pc::driver::vga, 2, 480, 150},
                      Case{"vga_80x24", pc::Adapter::vga, pc::driver::vga, 2, 80, 24},
                      Case{"vga_16x6", pc::Adapter::vga, pc::driver::vga, 2, 16, 6},
                      Case{"vga_100x80_width_decides", pc::Adapter::vga, pc::driver::vga, 2, 100, 80},
                      Case{"ega_37x13", pc::Adapter::ega, pc::driver::ega, 1, 37, 13},
                      Case{"ega64_300x100", pc::Adapter::ega64, pc::driver::ega64, 0, 300, 100},
                      Case{"ega64_480x150_blocks_repeat_rows", pc::Adapter::ega64, pc::driver::ega64, 0, 480, 150}),
    case_name::by(&Case::name));

// The title's colour cycling rewrites the text screen each tick: a grid that keeps
// what it drew shows what a fresh one does, cursor and blinking included.
TEST(PartialFrames, TextScreenEqualsTheFrameConvertedWhole) {
    pc::Machine m{pc::Settings{}};
    std::mt19937 rng(3);
    CellGrid kept;
    kept.resize(90, 30);
    terminal::ScreenEncoder enc(ColourTier::palette256);
    terminal_test::VtModel vt(90, 30);
    for (int frame = 0; frame < 80; ++frame) {
        for (int k = 0; k < 50; ++k)
            m.text().memory()[rng() % pc::TextScreen::bytes] = static_cast<std::uint8_t>(rng());
        if (frame % 7 == 0) {
            m.text().cursor_row = static_cast<int>(rng() % 25);
            m.text().cursor_col = static_cast<int>(rng() % 80);
        }
        const auto f = static_cast<std::uint64_t>(frame * 3);
        terminal::draw_machine(m, f, kept);
        CellGrid whole;
        whole.resize(90, 30);
        terminal::draw_machine(m, f, whole);
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 90; ++c)
                ASSERT_EQ(kept.at(c, r), whole.at(c, r)) << c << "," << r << " frame " << frame;
        std::string out;
        enc.encode(kept, out);
        vt.feed(out);
        ASSERT_TRUE(terminal_test::shows(vt, whole, ColourTier::palette256)) << "frame " << frame;
    }
}

// From text to graphics and back, as the program goes from the title to the
// picture and out: each switch draws the new screen whole.
TEST(PartialFrames, ModeSwitchesDrawTheNewScreenWhole) {
    pc::Machine m{pc::Settings{}};
    CellGrid kept;
    kept.resize(100, 30);
    m.text().memory()[0] = 'A';
    terminal::draw_machine(m, 0, kept);
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2));
    pc::draw_line(m.graphics(), pc::DrawingState{}, 0, 0, 639, 479);
    terminal::draw_machine(m, 1, kept);
    m.enter_text();
    terminal::draw_machine(m, 2, kept);
    CellGrid whole;
    whole.resize(100, 30);
    terminal::draw_machine(m, 2, whole);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 100; ++c) ASSERT_EQ(kept.at(c, r), whole.at(c, r)) << c << "," << r;
}

}  // namespace
