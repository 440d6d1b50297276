// The graphics set-up for each display: the mode, the drawing geometry and the
// help window's layout, or the one error line on a display it cannot use. What each
// screen then draws is pinned in pattern_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/setup_graphics.hpp"
#include "case_name.hpp"
#include "program/program_run.hpp"
#include "state/program_state.hpp"

namespace {

using facetest::Call;

struct DisplayCase {
    const char* name;
    pc::Adapter adapter;
    int mode;  // setgraphmode's argument
    int width, height;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

const DisplayCase kDisplays[] = {
    {"vga", pc::Adapter::vga, 2, 640, 480},
    {"ega", pc::Adapter::ega, 1, 640, 350},
    {"ega64", pc::Adapter::ega64, 0, 640, 200},
};

class Display : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Display, SetsUpInOrderWithTheLayoutOfTheFont) {
    const DisplayCase& c = GetParam();
    // The argument 9 takes the program past the title without a key, and 0.3 seconds are enough
    // for the set-up calls looked at here.
    facetest::Run r = facetest::RunProgram(facetest::Options(c.adapter, {"9"}, "", 0.3));
    std::vector<std::string> setup;
    for (const Call& call : r.calls) {
        // The set-up ends where the screen is first cleared; what is drawn after that does not
        // belong to the list.
        if (call.op == "cleardevice") break;
        // The seeding calls are left out, so their place among the others is not pinned.
        if (call.op == "time" || call.op == "srand") continue;
        setup.push_back(call.text);
    }
    // Four entries carry results or arguments that are not fixed here, so they are copied from the
    // actual list and looked at one by one below. The size tests keep a short list from being read
    // past its end; the fallback word then makes the comparison fail with a readable difference.
    const std::vector<std::string> expected = {
        "registerbgidriver EGAVGA_driver = 0",
        setup.size() > 1 ? setup[1] : "initgraph",
        setup.size() > 2 ? setup[2] : "getmoderange",
        "setgraphmode " + std::to_string(c.mode),
        "settextstyle 0 0 1",
        "settextjustify 1 1",
        "getmaxx = 639",
        "textheight \"x\" = 8",
        "textwidth \"x\" = 8",
        setup.size() > 9 ? setup[9] : "imagesize",
        setup.size() > 10 ? setup[10] : "malloc",
    };
    EXPECT_EQ(setup, expected);
    // The checks below index up to entry 10, so a shorter list has to stop the test here.
    ASSERT_GE(setup.size(), 11u);
    // An entry copied into the expected list equals itself, so this prefix is what really pins
    // that the second call is initgraph with detection and an empty path.
    EXPECT_EQ(setup[1].rfind("initgraph 0 \"\" =", 0), 0u) << setup[1];
    EXPECT_EQ(setup[2].rfind("getmoderange", 0), 0u) << setup[2];
    // The window area is the same on every screen: only the width and the font enter it.
    EXPECT_EQ(setup[9].rfind("imagesize 327 56 623 296 = ", 0), 0u) << setup[9];
    // The text after the last space is imagesize's result, and the next call must ask malloc for
    // that same number.
    const std::string area = setup[9].substr(setup[9].rfind(' ') + 1);
    EXPECT_EQ(setup[10], "malloc " + area + " = buf") << "the buffer holds exactly the area";
    EXPECT_TRUE(r.out.machine->in_graphics());
    EXPECT_EQ(r.out.machine->graphics().width(), c.width);
    EXPECT_EQ(r.out.machine->graphics().height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Table, Display, ::testing::ValuesIn(kDisplays), case_name::by(&DisplayCase::name));

struct RefusedCase {
    const char* name;
    pc::Adapter adapter;
    bool left_in_graphics;  // a mode that opened stays open: nothing is closed first
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase kRefused[] = {
    {"cga", pc::Adapter::cga, false},
    {"hercules", pc::Adapter::hercules, false},
    {"egamono", pc::Adapter::egamono, true},
};

class RefusedDisplay : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDisplay, WritesTheErrorLineAndEndsWithStatusZero) {
    const RefusedCase& c = GetParam();
    // Five seconds are far more than needed: the run has to end by the program's own exit, not by
    // the limit.
    facetest::Run r = facetest::RunProgram(facetest::Options(c.adapter, {"9"}, "", 5));
    EXPECT_EQ(r.out.result.reason, pc::EndReason::exit);
    EXPECT_EQ(r.out.result.status, 0);
    EXPECT_EQ(r.out.output, "\nError...Requires EGA or VGA!!!");
    // On the monochrome EGA initgraph succeeds and the refusal comes later, so graphics mode is
    // still on at the end; on the other two displays no mode was opened.
    EXPECT_EQ(r.out.machine->in_graphics(), c.left_in_graphics);
    // No mode is chosen, no random number drawn and no line made, so the refusal comes before any
    // part of the picture starts.
    EXPECT_TRUE(facetest::Only(r.calls, "setgraphmode").empty());
    EXPECT_TRUE(facetest::Only(r.calls, "line").empty());
    EXPECT_TRUE(facetest::Only(r.calls, "rand").empty());
    EXPECT_TRUE(facetest::Only(r.calls, "closegraph").empty());
    ASSERT_FALSE(r.calls.empty());
    EXPECT_EQ(r.calls.back().text, "exit 0");
}

TEST_P(RefusedDisplay, IsRefusedOnlyAfterTheTitle) {
    const RefusedCase& c = GetParam();
    facetest::Run r = facetest::RunProgram(facetest::Options(c.adapter, {}, "", 15, "clrscr,initgraph,printf,exit"));
    ASSERT_GE(r.calls.size(), 4u);
    EXPECT_EQ(r.calls[0].op, "clrscr");
    EXPECT_EQ(r.calls[1].op, "clrscr");
    EXPECT_EQ(r.calls[2].op, "initgraph");
    // Where no driver is found, the mode the program never set is not read back:
    // the trace says the same whatever its variable held.
    if (!c.left_in_graphics) {
        EXPECT_EQ(r.calls[2].text, "initgraph 0 \"\" = -3");
    }
    EXPECT_EQ(r.out.output, "\nError...Requires EGA or VGA!!!");
    EXPECT_EQ(r.out.result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedDisplay, ::testing::ValuesIn(kRefused), case_name::by(&RefusedCase::name));

// The geometry decision itself, for every driver number the detection may give.
struct DriverCase {
    // The number detection gives and the highest mode that goes with it; the mode is passed by
    // reference and may come back changed.
    int driver, hi_in;
    bool ok;
    int hi_out, CY, wid, hgt;
};

TEST(GeometryChoice, FollowsTheDriverTable) {
    // Drivers 3, 4 and 9 are accepted, and driver 3 also depends on the mode: mode 1 gives 9 by 5,
    // mode 0 gives 10 by 3. Driver 4 turns mode 1 into 0. Refused drivers, among them -2 for no
    // display found, keep their mode and end with the same numbers as driver 9.
    const DriverCase cases[] = {
        {3, 1, true, 1, 175, 9, 5},  {3, 0, true, 0, 100, 10, 3},  {4, 1, true, 0, 100, 10, 3},
        {9, 2, true, 2, 240, 4, 3},  {1, 4, false, 4, 240, 4, 3},  {5, 1, false, 1, 240, 4, 3},
        {7, 0, false, 0, 240, 4, 3}, {-2, 0, false, 0, 240, 4, 3}, {0, 0, false, 0, 240, 4, 3},
    };
    for (const DriverCase& c : cases) {
        // A new state for each row, so that numbers from the row before cannot hide a missing
        // assignment.
        ProgramState st;
        int hi = c.hi_in;
        EXPECT_EQ(ChooseGeometry(st, c.driver, hi), c.ok) << "driver " << c.driver;
        EXPECT_EQ(hi, c.hi_out) << "driver " << c.driver;
        EXPECT_EQ(st.CY, c.CY) << "driver " << c.driver;
        EXPECT_EQ(st.wid, c.wid) << "driver " << c.driver;
        EXPECT_EQ(st.hgt, c.hgt) << "driver " << c.driver;
    }
}

}  // namespace
