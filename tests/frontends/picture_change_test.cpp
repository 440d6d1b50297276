// A frame is presented only when what it shows may have changed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "case_name.hpp"
#include "frontends/common/picture_change.hpp"

namespace {

using frontends::PictureState;
using picture::Rect;

// A blank text screen: cells are pairs of character and attribute, so the loop steps by two.
// Attribute 0x07 has bit 7 clear, which means no cell blinks until a case sets that bit.
PictureState text_state() {
    PictureState s;
    for (std::size_t i = 0; i < s.text.size(); i += 2) {
        s.text[i] = ' ';
        s.text[i + 1] = 0x07;
    }
    s.cursor_on = true;
    s.blink_on = true;
    return s;
}

// The generation numbers are arbitrary starting points; the cases only raise one of them and ask
// whether the difference is noticed.
PictureState graphics_state() {
    PictureState s;
    s.graphics = true;
    s.mode_generation = 2;
    s.pixel_generation = 10;
    s.colour_generation = 3;
    return s;
}

// A starting state, one edit to a copy of it, and whether the edited state must be presented. The
// start is a function so that a case can build its own variant of text_state.
struct ChangeCase {
    const char* name;
    std::function<PictureState()> before;
    std::function<void(PictureState&)> change;
    bool presents;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class PresentRule : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PresentRule, PresentsOnlyWhenThePictureMayDiffer) {
    const ChangeCase& c = GetParam();
    const PictureState was = c.before();
    PictureState now = was;
    c.change(now);
    EXPECT_EQ(frontends::picture_changed(was, now), c.presents) << c.name;
}

// Text offsets count 160 bytes to a row: 160 * 12 + 80 is the character at row 12, column 40, and
// 3999 is the attribute of the last cell, row 24, column 79. Blink phases matter only in text
// mode, and there only if something visible follows them.
const ChangeCase change_cases[] = {
    {"graphics, nothing drawn (pause, help window)", graphics_state, [](PictureState&) {}, false},
    {"graphics, pixels drawn", graphics_state, [](PictureState& s) { ++s.pixel_generation; }, true},
    {"graphics, palette or background changed", graphics_state, [](PictureState& s) { ++s.colour_generation; }, true},
    {"graphics, blink phases turn", graphics_state,
     [](PictureState& s) {
         s.cursor_on = !s.cursor_on;
         s.blink_on = !s.blink_on;
     },
     false},
    {"mode switched", graphics_state, [](PictureState& s) { ++s.mode_generation; }, true},
    {"text to graphics", text_state, [](PictureState& s) { s.graphics = true; }, true},
    {"text, nothing changed", text_state, [](PictureState&) {}, false},
    {"text, a character written", text_state, [](PictureState& s) { s.text[160 * 12 + 80] = 'X'; }, true},
    {"text, an attribute written", text_state, [](PictureState& s) { s.text[3999] = 0x1F; }, true},
    {"text, cursor moved", text_state, [](PictureState& s) { s.cursor_col = 5; }, true},
    {"text, cursor blinks", text_state, [](PictureState& s) { s.cursor_on = false; }, true},
    {"text, cursor off the screen does not blink",
     [] {
         PictureState s = text_state();
         // Rows run from 0 to 24, so row 25 lies just below the screen and the cursor's phase
         // changes nothing visible.
         s.cursor_row = 25;
         return s;
     },
     [](PictureState& s) { s.cursor_on = false; }, false},
    {"text, blink phase with no blinking cell", text_state, [](PictureState& s) { s.blink_on = false; }, false},
    {"text, blink phase with a blinking cell",
     [] {
         PictureState s = text_state();
         // 0x87 is 0x07 with the blink bit, bit 7, set on the first cell; one such cell is enough
         // to make the phase count.
         s.text[1] = 0x87;
         return s;
     },
     [](PictureState& s) { s.blink_on = false; }, true},
    {"text, graphics counters are not looked at", text_state, [](PictureState& s) { ++s.pixel_generation; }, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, PresentRule, ::testing::ValuesIn(change_cases), case_name::by(&ChangeCase::name));

TEST(PresentRuleFirstFrame, NothingShownYetAlwaysPresents) {
    EXPECT_TRUE(frontends::picture_changed(std::nullopt, graphics_state()));
}

// The cursor is on for 8 frames and off for 8; blinking cells are on for 16 and off for 16. The
// checks sit on both sides of each turn, such as 7 and 8 or 15 and 16.
TEST(BlinkPhases, SixteenAndThirtyTwoFrameCycles) {
    EXPECT_TRUE(frontends::cursor_phase_on(0));
    EXPECT_TRUE(frontends::cursor_phase_on(7));
    EXPECT_FALSE(frontends::cursor_phase_on(8));
    EXPECT_FALSE(frontends::cursor_phase_on(15));
    EXPECT_TRUE(frontends::cursor_phase_on(16));
    EXPECT_TRUE(frontends::blink_phase_on(15));
    EXPECT_FALSE(frontends::blink_phase_on(16));
    EXPECT_FALSE(frontends::blink_phase_on(31));
    EXPECT_TRUE(frontends::blink_phase_on(32));
}

// Pixels are stored row by row, so (x, y) is at y * w + x. The cast makes the product a size_t
// before it is computed.
picture::Frame frame(int w, int h, std::uint32_t fill = 0) {
    picture::Frame f;
    f.width = w;
    f.height = h;
    f.rgb.assign(static_cast<std::size_t>(w) * h, fill);
    return f;
}

TEST(ChangedRect, EqualPicturesChangeNothing) {
    EXPECT_TRUE(frontends::changed_rect(frame(8, 4), frame(8, 4)).empty());
}

TEST(ChangedRect, BoundsEveryChangedPixel) {
    const picture::Frame a = frame(16, 10);
    picture::Frame b = a;
    b.rgb[2 * 16 + 3] = 1;   // (3, 2)
    b.rgb[7 * 16 + 11] = 1;  // (11, 7)
    b.rgb[5 * 16 + 0] = 1;   // (0, 5)
    // The rectangle is left, top, width, height. Changed columns run from 0 to 11 and rows from 2
    // to 7, both ends included, which gives 12 by 6.
    EXPECT_EQ(frontends::changed_rect(a, b), (Rect{0, 2, 12, 6}));
}

TEST(ChangedRect, CornerPixels) {
    const picture::Frame a = frame(16, 10);
    picture::Frame b = a;
    b.rgb.back() = 5;
    EXPECT_EQ(frontends::changed_rect(a, b), (Rect{15, 9, 1, 1}));
    picture::Frame c = a;
    c.rgb.front() = 5;
    EXPECT_EQ(frontends::changed_rect(a, c), (Rect{0, 0, 1, 1}));
}

// Frames of different sizes cannot be compared pixel by pixel, so the result covers the whole new
// frame, even when it is the smaller one. An empty Frame as the old picture takes the same path.
TEST(ChangedRect, NewSizeIsAWholeChange) {
    EXPECT_EQ(frontends::changed_rect(frame(640, 480), frame(640, 350)), (Rect{0, 0, 640, 350}));
    EXPECT_EQ(frontends::changed_rect(picture::Frame{}, frame(720, 400)), (Rect{0, 0, 720, 400}));
}

}  // namespace
