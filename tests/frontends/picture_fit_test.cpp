// Where the 4:3 picture goes in the window, and how big the window opens.
#include <gtest/gtest.h>

#include "case_name.hpp"
#include "frontends/common/picture_fit.hpp"

namespace {

using picture::Rect;
using frontends::Size;

struct LetterboxCase {
    Size output;
    Rect picture;
};

std::string letterbox_name(const LetterboxCase& c) { return case_name::size_name(c.output.w, c.output.h); }

void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << letterbox_name(c); }

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, LargestCentred4By3) {
    const LetterboxCase& c = GetParam();
    EXPECT_EQ(frontends::letterbox_4_3(c.output), c.picture) << c.output.w << "x" << c.output.h;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, Letterbox,
    ::testing::Values(LetterboxCase{{640, 480}, {0, 0, 640, 480}}, LetterboxCase{{1280, 960}, {0, 0, 1280, 960}},
                      LetterboxCase{{1920, 1080}, {240, 0, 1440, 1080}},  // bars left and right
                      LetterboxCase{{800, 1000}, {0, 200, 800, 600}},     // bars above and below
                      LetterboxCase{{1366, 768}, {171, 0, 1024, 768}},
                      LetterboxCase{{641, 480}, {0, 0, 640, 480}},  // odd spare pixel stays on the right
                      LetterboxCase{{1000, 1}, {499, 0, 1, 1}},     // never wider than 4:3 of the height rounds to
                      LetterboxCase{{0, 480}, {0, 0, 0, 0}}),
    case_name::by(letterbox_name));

struct WindowCase {
    Size desktop;
    Size window;
};

std::string desktop_name(const WindowCase& c) { return case_name::size_name(c.desktop.w, c.desktop.h); }

void PrintTo(const WindowCase& c, std::ostream* os) { *os << desktop_name(c); }

class DefaultWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(DefaultWindow, WholeMultipleWithinFourFifths) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(frontends::default_window_size(c.desktop), c.window) << c.desktop.w << "x" << c.desktop.h;
}

INSTANTIATE_TEST_SUITE_P(Desktops, DefaultWindow,
                         ::testing::Values(WindowCase{{1920, 1080}, {640, 480}},  // 80% is 864 high: 2x does not fit
                                           WindowCase{{2560, 1440}, {1280, 960}},
                                           WindowCase{{3840, 2160}, {1920, 1440}},  // 80% is 1728 high: 3x
                                           WindowCase{{1280, 1024}, {640, 480}},
                                           WindowCase{{800, 600}, {640, 480}},  // exactly 80%
                                           WindowCase{{640, 480}, {512, 384}},  // smaller than one: the 4:3 of 80%
                                           WindowCase{{1600, 1200}, {1280, 960}}),
                         case_name::by(desktop_name));

}  // namespace

namespace {

struct MultipleCase {
    Size source;
    Size room;
    Size sharp;
};

std::string multiple_name(const MultipleCase& c) {
    return case_name::size_name(c.source.w, c.source.h) + "_in_" + case_name::size_name(c.room.w, c.room.h);
}

void PrintTo(const MultipleCase& c, std::ostream* os) { *os << multiple_name(c); }

class WholeMultiple : public ::testing::TestWithParam<MultipleCase> {};

TEST_P(WholeMultiple, LargestFactorPerAxisAtLeastOne) {
    const MultipleCase& c = GetParam();
    EXPECT_EQ(frontends::whole_multiple_fit(c.source, c.room), c.sharp)
        << c.source.w << "x" << c.source.h << " in " << c.room.w << "x" << c.room.h;
}

INSTANTIATE_TEST_SUITE_P(
    ModesInPictures, WholeMultiple,
    ::testing::Values(MultipleCase{{640, 480}, {640, 480}, {640, 480}},     // 1:1, nothing left to smooth
                      MultipleCase{{640, 480}, {1440, 1080}, {1280, 960}},  // 2x, the smooth stage does the rest
                      MultipleCase{{640, 480}, {1280, 960}, {1280, 960}},   // exact multiple
                      MultipleCase{{720, 400}, {1440, 1080}, {1440, 800}},  // text: 2 across, 2 down
                      MultipleCase{{640, 200}, {800, 600}, {640, 600}},     // CGA lines: 1 across, 3 down
                      MultipleCase{{640, 350}, {1024, 768}, {640, 700}},
                      MultipleCase{{640, 480}, {320, 240}, {640, 480}},  // smaller window: once, then shrunk smoothly
                      MultipleCase{{0, 480}, {640, 480}, {0, 0}}),
    case_name::by(multiple_name));

}  // namespace
