// The window's copy of the picture, updated only where it changed, equals the
// picture rendered whole; and what changed lies inside the rectangles given.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "picture/screen_render.hpp"
#include "frontends/window/picture_updates.hpp"
#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/drawing_state.hpp"
#include "platform/library/graphics/graphics_driver.hpp"
#include "platform/machine/machine.hpp"

namespace {

using picture::Rect;

// Right and bottom edges are exclusive: a rectangle with x 0 and width 8 holds 0 to 7. An empty
// list holds nothing, so a change reported without rectangles fails.
bool inside(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

// After each take: the kept frame equals a fresh render, and every pixel that
// differs from the frame before lies in a changed rectangle.
void expect_kept_equals_whole(const pc::Machine& m, std::uint64_t frame_number, window::PictureUpdates& u,
                              picture::Frame& before, const char* what) {
    std::vector<Rect> changed;
    // Called once for each state, since it moves the kept frame on; a second call would have
    // nothing left to report.
    const bool any = u.take(m, frame_number, changed);
    picture::Frame whole;
    // Uses the same frame number as take(), because the blink phase depends on it and the two
    // pictures would otherwise differ for no fault of the update.
    picture::render_screen(m, frame_number, whole);
    const picture::Frame& kept = u.frame();
    // Sizes are asserted before the loops, which index the kept pixels by the fresh render's width
    // and height.
    ASSERT_EQ(kept.width, whole.width) << what;
    ASSERT_EQ(kept.height, whole.height) << what;
    // After a mode change the same index means another place on the screen, so the check against
    // the frame before is left out and only the kept picture is compared.
    const bool same_size = before.width == whole.width && before.height == whole.height;
    bool differs = false;
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * whole.width + x;
            ASSERT_EQ(kept.rgb[i], whole.rgb[i]) << what << " at " << x << "," << y;
            if (same_size && before.rgb[i] != whole.rgb[i]) {
                differs = true;
                ASSERT_TRUE(inside(changed, x, y)) << what << ": change at " << x << "," << y << " not given";
            }
        }
    // Works in one direction only: a real difference must be reported, but take() may also report
    // a change that leaves every pixel equal.
    if (differs) { EXPECT_TRUE(any) << what; }
    before = whole;
}

TEST(PictureUpdates, GraphicsLinesPaletteAndModes) {
    pc::Machine m{pc::Settings{}};
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2));
    window::PictureUpdates u;
    picture::Frame before;
    pc::DrawingState st;
    std::mt19937 rng(11);
    expect_kept_equals_whole(m, 0, u, before, "first frame");
    for (int f = 1; f < 30; ++f) {
        st.set_color(static_cast<int>(rng() % 16));
        for (int k = 0; k < 4; ++k)
            pc::draw_line(m.graphics(), st, static_cast<int>(rng() % 640), static_cast<int>(rng() % 480),
                          static_cast<int>(rng() % 640), static_cast<int>(rng() % 480));
        // Alters colours without touching a pixel in video memory, so an update that compared only
        // pixel numbers would miss it. The DAC change at frame 15 tests the same at the next stage
        // of the colour lookup.
        if (f == 10) m.graphics().set_palette_register(0, m.graphics().palette_register(4));  // a background
        if (f == 15) m.graphics().set_dac(4, {63, 10, 0});
        // Switches after this frame's lines were drawn, so the check sees the new mode at once.
        // Later lines still pick y up to 479, whatever the height of the new mode.
        if (f == 20) m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 1));
        expect_kept_equals_whole(m, static_cast<std::uint64_t>(f), u, before, "graphics");
    }
    std::vector<Rect> changed;
    // The frame number has moved from 29 to 40, yet in graphics that alone must not count as a
    // change.
    EXPECT_FALSE(u.take(m, 40, changed)) << "nothing drawn since";
    EXPECT_TRUE(changed.empty());
}

TEST(PictureUpdates, TextCellsCursorAndBlinking) {
    pc::Machine m{pc::Settings{}};
    window::PictureUpdates u;
    picture::Frame before;
    std::mt19937 rng(5);
    expect_kept_equals_whole(m, 0, u, before, "first frame");
    // Text memory holds a character and then its attribute, so index 1 is the attribute of the top
    // left cell. Bit 7 of 0x8F asks for blinking.
    m.text().memory()[1] = 0x8F;  // a blinking cell
    for (int f = 1; f < 80; ++f) {
        // Hits characters and attributes alike, so blinking cells come and go during the run.
        for (int k = 0; k < 20; ++k)
            m.text().memory()[rng() % pc::TextScreen::bytes] = static_cast<std::uint8_t>(rng());
        // Moves the cursor without a write to its cells, so both the old and the new position must
        // be found as changed.
        if (f % 9 == 0) {
            m.text().cursor_row = static_cast<int>(rng() % 25);
            m.text().cursor_col = static_cast<int>(rng() % 80);
        }
        // Frame numbers that cross both blink phases.
        expect_kept_equals_whole(m, static_cast<std::uint64_t>(f * 5), u, before, "text");
    }
    // Goes to graphics and back with the same updater, which must drop what it remembers of the
    // other kind of screen each time.
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2));
    pc::DrawingState st;
    pc::draw_line(m.graphics(), st, 0, 0, 639, 479);
    expect_kept_equals_whole(m, 500, u, before, "text to graphics");
    m.enter_text();
    expect_kept_equals_whole(m, 501, u, before, "graphics to text");
}

// A picture kept outside at the frame's own size (a window surface, with a pitch
// of its own and an alpha bit) gets the changed pixels straight; a take() after
// that starts again from the whole picture, as frame() was left behind.
TEST(PictureUpdates, APictureKeptOutsideEqualsTheWholeRender) {
    pc::Machine m{pc::Settings{}};
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2));
    window::PictureUpdates u;
    // Wider than the 640 pixels of a row, so code that used the width as pitch would shear the
    // picture: row 2 starts at 1400, not at 1280.
    constexpr int pitch = 700;
    constexpr std::uint32_t alpha = 0xFF000000;
    std::vector<std::uint32_t> outside(static_cast<std::size_t>(pitch) * 480, 0);
    pc::DrawingState st;
    std::mt19937 rng(17);
    for (int f = 0; f < 25; ++f) {
        st.set_color(static_cast<int>(rng() % 16));
        for (int k = 0; k < 4; ++k)
            pc::draw_line(m.graphics(), st, static_cast<int>(rng() % 640), static_cast<int>(rng() % 480),
                          static_cast<int>(rng() % 640), static_cast<int>(rng() % 480));
        if (f == 12) m.graphics().set_dac(4, {63, 10, 0});
        // False means that nothing changed, and outside still holds the picture checked earlier.
        if (!u.take_into(m, static_cast<std::uint64_t>(f), outside.data(), pitch, alpha)) continue;
        // Two outcomes share the return value true. When whole() is set, the caller has to copy
        // frame() out itself, adding the alpha bits; otherwise take_into() has already written the
        // changed pixels to outside.
        if (u.whole()) {
            ASSERT_EQ(u.frame().width, 640);
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                    outside[static_cast<std::size_t>(y) * pitch + x] = u.frame().rgb[y * 640 + x] | alpha;
        }
        picture::Frame whole;
        picture::render_screen(m, static_cast<std::uint64_t>(f), whole);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(outside[static_cast<std::size_t>(y) * pitch + x], whole.rgb[y * 640 + x] | alpha)
                    << "frame " << f << " at " << x << "," << y;
    }
    // Gives the take() below a change to report, at a moment when frame() lags behind the pictures
    // written outside.
    pc::draw_line(m.graphics(), st, 0, 0, 639, 479);
    std::vector<Rect> changed;
    ASSERT_TRUE(u.take(m, 30, changed));
    EXPECT_TRUE(u.whole());
    picture::Frame whole;
    picture::render_screen(m, 30, whole);
    // Compares the complete buffers, so pixels that changed during the earlier take_into() calls
    // must be right as well, not just the new line.
    EXPECT_EQ(u.frame().rgb, whole.rgb);
}

TEST(PictureUpdates, ForgetGivesTheWholePicture) {
    pc::Machine m{pc::Settings{}};
    window::PictureUpdates u;
    std::vector<Rect> changed;
    ASSERT_TRUE(u.take(m, 0, changed));
    // Shows that the updater is up to date, so the full rectangle after forget() can come only
    // from forget().
    EXPECT_FALSE(u.take(m, 0, changed));
    u.forget();
    ASSERT_TRUE(u.take(m, 0, changed));
    // The whole picture must come as one rectangle, not as pieces that add up to it.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], (Rect{0, 0, u.frame().width, u.frame().height}));
}

}  // namespace
