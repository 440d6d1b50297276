#include "frontends/terminal/machine_picture.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/graphics_driver.hpp"
#include "platform/machine/machine.hpp"

namespace {

using terminal::PictureWatch;

// A frame number in a given phase: cursor (16 frames) and blink (32 frames) both on at 0.
constexpr std::uint64_t both_on = 0, cursor_off = 8, blink_off = 16, later_same_phase = 32;

class PictureWatchFixture : public ::testing::Test {
protected:
    PictureWatchFixture() : m(pc::Settings{}) {}
    // After a first frame, does this change make the next frame redraw?
    bool redraws_after(const std::function<void()>& change, std::uint64_t next_frame = both_on) {
        PictureWatch w;
        EXPECT_TRUE(w.changed(m, both_on));
        change();
        return w.changed(m, next_frame);
    }
    pc::Machine m;
};

TEST_F(PictureWatchFixture, TextScreenChanges) {
    EXPECT_FALSE(redraws_after([] {}));
    EXPECT_FALSE(redraws_after([] {}, later_same_phase));
    EXPECT_TRUE(redraws_after([&] { m.text().memory()[3999] ^= 0x10; }));  // last attribute
    EXPECT_TRUE(redraws_after([&] { m.text().memory()[0] = 'x'; }));       // first character
    EXPECT_TRUE(redraws_after([&] { m.text().cursor_col = 5; }));
    EXPECT_TRUE(redraws_after([&] { m.text().cursor_row = 3; }));
    EXPECT_TRUE(redraws_after([] {}, cursor_off));
    EXPECT_TRUE(redraws_after([] {}, blink_off));
    EXPECT_TRUE(redraws_after([&] { m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, 9, 2)); }));
}

TEST_F(PictureWatchFixture, GraphicsChanges) {
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, 9, 2));
    EXPECT_FALSE(redraws_after([] {}));
    // Blink phases and the text screen do not show in graphics.
    EXPECT_FALSE(redraws_after([&] { m.text().memory()[0] = 'x'; }, blink_off + cursor_off));
    EXPECT_TRUE(redraws_after([&] { pc::draw_line(m.graphics(), pc::DrawingState{}, 0, 0, 10, 10); }));
    EXPECT_TRUE(redraws_after([&] { m.graphics().set_dac(1, {63, 0, 0}); }));
    EXPECT_TRUE(redraws_after([&] { m.enter_text(); }));
}

TEST_F(PictureWatchFixture, ForgetRedraws) {
    PictureWatch w;
    EXPECT_TRUE(w.changed(m, both_on));
    EXPECT_FALSE(w.changed(m, both_on));
    w.forget();
    EXPECT_TRUE(w.changed(m, both_on));
}

}  // namespace
