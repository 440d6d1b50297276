// What the adapter reports as changed: each drawing operation's area covers every
// pixel it changed and reaches no further than those pixels do; colour and mode
// changes are everything; readers keep their own marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "modes.hpp"
#include "pixels.hpp"
#include "platform/library/bios_teletype.hpp"

namespace {

using Draw = std::function<void(pc::GraphicsAdapter&, pc::DrawingState&)>;

// draw runs between taking the mark and reading the changes, while picture_before runs ahead of
// the mark, so what it paints is background and must not show up in the report.
struct DrawCase {
    const char* name;
    Draw draw;
    int slack = 0;  // how far the area may reach past the changed pixels (a line style's gaps)
    // Clearing needs a painted screen first: on a blank one it would change no pixel, and the test
    // would stop at its check that something changed.
    std::function<void(pc::GraphicsAdapter&)> picture_before = [](pc::GraphicsAdapter&) {};
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

long draw(int x1, int y1, int x2, int y2, pc::GraphicsAdapter& g, const pc::DrawingState& s) {
    return pc::draw_line(g, s, x1, y1, x2, y2);
}

// The buffer is a function-local static, built on the first call and shared by the later ones, so
// pointers taken from it stay valid for the whole run.
const std::vector<std::uint8_t>& saved_image() {
    // A 40 x 30 image of colours 1..15, saved from a screen of its own.
    static const std::vector<std::uint8_t> buf = [] {
        pc::GraphicsAdapter g;
        g.set_mode(gfx_test::vga_640x480());
        // Colours run from 1 at (0, 0) to 15 at (14, 0) and start again at 1 at (15, 0). None is
        // 0, so a plain copy onto a screen of zeros changes all of the image's pixels.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) g.framebuffer()[y * 640 + x] = static_cast<std::uint8_t>(1 + (x + y) % 15);
        // The corners are inclusive: 0..39 by 0..29 is 40 x 30. The buffer has to be sized
        // beforehand because get_image writes into memory the caller provides.
        std::vector<std::uint8_t> b(pc::image_size(0, 0, 39, 29));
        pc::get_image(g, 0, 0, 39, 29, b.data());
        return b;
    }();
    return buf;
}

// A picture that no whole cell of the BIOS's and no scroll leaves as it was.
void stripes(pc::GraphicsAdapter& g) {
    // Colours stay within 9..15, and one row down shifts the pattern by 3. Moving the picture by 8
    // or 16 rows shifts it by 24 or 48, neither a multiple of 7, so every moved pixel gets a
    // different colour.
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            g.framebuffer()[y * g.width() + x] = static_cast<std::uint8_t>(9 + (x + 3 * y) % 7);
}

// With slack 0 the reported areas may not pass the bounding box of the pixels that changed, even
// where the operation was clipped. The image at (600, 465) fits in width, as 600 + 39 = 639, but
// its rows run to 494 and those after 479 are lost.
const DrawCase draw_cases[] = {
    {"shallow line", [](auto& g, auto& s) { draw(10, 10, 300, 90, g, s); }, 0},
    {"steep line, drawn upwards", [](auto& g, auto& s) { draw(400, 470, 380, 20, g, s); }, 0},
    {"diagonal", [](auto& g, auto& s) { draw(600, 10, 200, 410, g, s); }, 0},
    {"single point", [](auto& g, auto& s) { draw(5, 7, 5, 7, g, s); }, 0},
    {"clipped at the left and the top", [](auto& g, auto& s) { draw(-300, -40, 200, 300, g, s); }, 0},
    {"clipped at the right and the bottom", [](auto& g, auto& s) { draw(500, 400, 900, 700, g, s); }, 0},
    {"huge coordinates", [](auto& g, auto& s) { draw(-32768, -32000, 32767, 32767, g, s); }, 0},
    {"thick line",
     [](auto& g, auto& s) {
         s.set_line_style(0, 0, 3);
         draw(20, 300, 500, 250, g, s);
     },
     0},
    {"thick line on the top row",
     [](auto& g, auto& s) {
         // Any thickness above row 0 falls off the screen. No pixel changes there, so an area
         // whose top was negative would fail.
         s.set_line_style(0, 0, 3);
         draw(0, 0, 639, 0, g, s);
     },
     0},
    {"dashed line",
     [](auto& g, auto& s) {
         // 0x0FF0 has four clear bits at each end, so the line can begin with blank points that
         // its area still spans. A repeating 16-bit pattern with at least one bit on leaves at
         // most 15 blank points in a row, hence the slack of 15.
         s.set_line_style(4, 0x0FF0, 1);  // off at both ends
         draw(100, 100, 131, 140, g, s);
     },
     15},
    {"help frame",
     [](auto& g, auto& s) {
         // Five x, y pairs, the last repeating the first to close the outline. Thickness 3 can put
         // pixels outside 328..622 by 57..295, so the test measures the screen instead of trusting
         // these corners.
         const int frame[10] = {328, 57, 622, 57, 622, 295, 328, 295, 328, 57};
         s.set_line_style(0, 0, 3);
         s.set_fill_style(1, 1);
         pc::fill_poly(g, s, 5, frame);
     },
     0},
    {"triangle",
     [](auto& g, auto& s) {
         const int tri[6] = {100, 100, 300, 140, 160, 400};
         s.set_fill_style(1, 2);
         pc::fill_poly(g, s, 3, tri);
     },
     0},
    {"centred text",
     [](auto& g, auto& s) {
         // With centring, (475, 104) is the middle of the text and not its corner, so the area has
         // to reach out on both sides of it.
         s.set_text_justify(1, 1);
         pc::out_text(g, s, 475, 104, "Hi there!");
     },
     0},
    {"text off the left edge", [](auto& g, auto& s) { pc::out_text(g, s, -20, 40, "clipped"); }, 0},
    {"image", [](auto& g, auto&) { pc::put_image(g, 300, 200, saved_image().data(), 0); }, 0},
    {"image past the bottom", [](auto& g, auto&) { pc::put_image(g, 600, 465, saved_image().data(), 0); }, 0},
    {"screen cleared", [](auto& g, auto&) { g.clear(); }, 0,
     [](auto& g) { std::fill_n(g.framebuffer(), 640 * 480, std::uint8_t{9}); }},
    {"BIOS character", [](auto& g, auto&) { pc::put_bios_char(g, 3, 2, 'A', 7); }, 0, stripes},
    {"BIOS scroll", [](auto& g, auto&) { pc::scroll_bios_rows(g); }, 0, stripes},
};

// Whether pixel (x, y) of area `r` lies where `shape` says: anywhere in a box, or
// within a pixel of a line's diagonal across the line (up or down its main axis).
bool where_shape_says(const pc::Rect& r, pc::AreaShape shape, int x, int y) {
    if (shape == pc::AreaShape::box) return true;
    // Edges are inclusive, so a single point has w = h = 0 and just that point passes. For the
    // line (10, 10) to (300, 90), w = 290 and h = 80: pixel (155, 50) gives 40 * 290 - 145 * 80 =
    // 0, (155, 51) gives 290 and still passes, (155, 52) gives 580 and fails.
    const long long w = r.right - r.left, h = r.bottom - r.top;
    // A falling diagonal is measured from the top left corner, a rising one from the bottom left,
    // so both reduce to the same formula.
    const long long dx = x - r.left, dy = shape == pc::AreaShape::line_down ? y - r.top : r.bottom - y;
    const long long off = dy * w - dx * h;  // the pixel's offset from the diagonal, times the main axis' length
    return w >= h ? std::llabs(off) <= w : std::llabs(off) <= h;
}

class AreaOfADrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(AreaOfADrawing, CoversEveryChangedPixelAndNoMore) {
    const DrawCase& c = GetParam();
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    c.picture_before(g);
    // This has to be a copy, since the drawing overwrites the adapter's own pixels.
    std::vector<std::uint8_t> before(g.pixels(), g.pixels() + 640 * 480);
    // The mark comes after the mode set, which itself counts as a change of everything and would
    // hide the areas under test.
    pc::ChangeMark mark = g.change_mark();
    c.draw(g, s);
    const pc::Changes changes = g.take_changes(mark);
    ASSERT_FALSE(changes.everything);
    ASSERT_EQ(changes.areas.size(), changes.shapes.size());

    pc::Rect changed;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (g.pixel(x, y) != before[static_cast<std::size_t>(y) * 640 + x]) {
                // The default Rect is empty, and joining it with one-pixel boxes grows it into the
                // bounding box of all changed pixels.
                changed = pc::joined(changed, {x, y, x, y});
                bool covered = false;
                for (std::size_t i = 0; i < changes.areas.size() && !covered; ++i) {
                    const pc::Rect& r = changes.areas[i];
                    covered = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom &&
                              where_shape_says(r, changes.shapes[i], x, y);
                }
                // One area that holds the pixel is enough. The assertion ends the test at the
                // first miss, which avoids a message for each of up to 307,200 pixels.
                ASSERT_TRUE(covered) << "pixel " << x << "," << y;
            }
    // Without this check a drawing that did nothing would pass the loop above unnoticed.
    ASSERT_FALSE(changed.empty());
    for (const pc::Rect& r : changes.areas) {
        EXPECT_GE(r.left, changed.left - c.slack);
        EXPECT_GE(r.top, changed.top - c.slack);
        EXPECT_LE(r.right, changed.right + c.slack);
        EXPECT_LE(r.bottom, changed.bottom + c.slack);
    }
    // take_changes advances the mark it is given, so a second call with nothing drawn in between
    // has nothing to report.
    EXPECT_TRUE(g.take_changes(mark).areas.empty()) << "the mark moved on";
}

INSTANTIATE_TEST_SUITE_P(Operations, AreaOfADrawing, ::testing::ValuesIn(draw_cases), case_name::by(&DrawCase::name));

TEST(AreaOfADrawing, NothingDrawnNothingReported) {
    pc::GraphicsAdapter g;
    pc::DrawingState s;
    g.set_mode(gfx_test::vga_640x480());
    pc::ChangeMark mark = g.change_mark();
    draw(-50, -5, 700, -1, g, s);                        // above the screen
    // 620 + 39 = 659 passes column 639, and an image too wide is expected to be left out whole,
    // unlike the one past the bottom, which is drawn in part.
    pc::put_image(g, 620, 10, saved_image().data(), 0);  // would cross the right edge
    s.set_line_style(4, 0, 1);                           // a pattern with no pixel on
    draw(0, 0, 100, 100, g, s);
    const pc::Changes changes = g.take_changes(mark);
    EXPECT_FALSE(changes.everything);
    EXPECT_TRUE(changes.areas.empty());
}

struct WholeCase {
    const char* name;
    pc::VideoMode mode;
    std::function<void(pc::GraphicsAdapter&)> change;
    bool everything;
};
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

// The last field tells whether the change must be reported as everything. The adapter's mode
// decides it for set_dac: in the EGA mode the same call must report nothing.
const WholeCase whole_cases[] = {
    {"mode set", gfx_test::vga_640x480(), [](auto& g) { g.set_mode(gfx_test::vga_640x350()); }, true},
    {"palette register", gfx_test::ega_640x350(), [](auto& g) { g.set_palette_register(0, 4); }, true},
    {"DAC entry", gfx_test::vga_640x480(),
     [](auto& g) {
         g.set_dac(200, {1, 2, 3});
     },
     true},
    {"DAC write without a DAC", gfx_test::ega_640x350(),
     [](auto& g) {
         g.set_dac(1, {63, 0, 0});
     },
     false},
};

class WholePicture : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholePicture, ChangesWithTheColoursAndTheMode) {
    const WholeCase& c = GetParam();
    pc::GraphicsAdapter g;
    g.set_mode(c.mode);
    // Taken after the starting mode is set, so that only the case's own change can raise the flag.
    pc::ChangeMark mark = g.change_mark();
    c.change(g);
    const pc::Changes changes = g.take_changes(mark);
    EXPECT_EQ(c.everything, changes.everything);
    EXPECT_TRUE(changes.areas.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, WholePicture, ::testing::ValuesIn(whole_cases), case_name::by(&WholeCase::name));

class Readers : public ::testing::Test {
protected:
    Readers() { g.set_mode(gfx_test::vga_640x480()); }
    // A line from a point to itself records one area of a single pixel, which lets the tests below
    // count areas by counting dots.
    void dot(int x, int y) { draw(x, y, x, y, g, s); }
    static std::vector<pc::Rect> dots(std::initializer_list<std::pair<int, int>> at) {
        std::vector<pc::Rect> v;
        for (const auto& [x, y] : at) v.push_back({x, y, x, y});
        return v;
    }
    pc::GraphicsAdapter g;
    pc::DrawingState s;
};

TEST_F(Readers, EachKeepsItsOwnMark) {
    pc::ChangeMark window = g.change_mark(), recorder = g.change_mark();
    dot(1, 1);
    EXPECT_EQ(dots({{1, 1}}), g.take_changes(window).areas);
    dot(2, 2);
    EXPECT_EQ(dots({{2, 2}}), g.take_changes(window).areas);
    // A mark is a plain value: taking with the copy advances the copy alone, and the recorder can
    // still read both dots afterwards.
    pc::ChangeMark look = recorder;
    EXPECT_EQ(dots({{1, 1}, {2, 2}}), g.take_changes(look).areas) << "the recorder has not looked yet";
    EXPECT_EQ(dots({{1, 1}, {2, 2}}), g.take_changes(recorder).areas) << "taking with a copy moved nothing";
    EXPECT_TRUE(g.take_changes(recorder).areas.empty());
}

TEST_F(Readers, WholePictureReachesEveryReaderWhoseMarkIsOlder) {
    pc::ChangeMark early = g.change_mark();
    dot(1, 1);
    // The DAC change falls between the two marks, so early gets everything and late just the dot
    // drawn after it.
    g.set_dac(5, {1, 1, 1});
    pc::ChangeMark late = g.change_mark();
    dot(3, 3);
    EXPECT_TRUE(g.take_changes(early).everything);
    const pc::Changes after = g.take_changes(late);
    EXPECT_FALSE(after.everything);
    EXPECT_EQ(dots({{3, 3}}), after.areas);
}

TEST_F(Readers, AReaderTooFarBehindGetsEverything) {
    pc::ChangeMark behind = g.change_mark(), in_time = g.change_mark();
    // The column wraps at 640 to stay on the screen. Neighbouring or repeated dots must remain
    // separate entries, or the record would not be filled exactly to capacity.
    for (std::size_t i = 0; i < pc::ChangeRecord::capacity; ++i) dot(static_cast<int>(i % 640), 0);
    const pc::Changes full = g.take_changes(in_time);
    EXPECT_FALSE(full.everything);
    EXPECT_EQ(pc::ChangeRecord::capacity, full.areas.size());
    // One entry beyond capacity: behind has now missed more than the record holds, while in_time
    // took its changes just before and is a single dot late.
    dot(7, 7);
    EXPECT_TRUE(g.take_changes(behind).everything);
    EXPECT_EQ(dots({{7, 7}}), g.take_changes(in_time).areas);
}

}  // namespace
