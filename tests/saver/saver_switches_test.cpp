// Windows' switches for a screensaver, as the control panel and the desktop send
// them, and what is not one of them.
#include "saver_switches.hpp"

#include <gtest/gtest.h>

#include "case_name.hpp"

namespace {

using Args = std::vector<std::string>;
using saver::Mode;

// One accepted command line and how it must be read. An empty window means that no handle was
// given, which is different from a handle of some value.
struct RunCase {
    Args switches;
    Mode mode;
    std::optional<unsigned long> window;
};

// The rows have no name of their own, so a failure is reported by the switches that caused it.
void PrintTo(const RunCase& c, std::ostream* os) { *os << testing::PrintToString(c.switches); }

class SaverSwitches : public ::testing::TestWithParam<RunCase> {};

TEST_P(SaverSwitches, SayWhatToRun) {
    const RunCase& c = GetParam();
    const saver::SaverRun r = saver::parse_saver_switches(c.switches);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.window, c.window);
}

// No switches at all means full screen. The letter may be of either case, "-" serves as well as
// "/", and a handle may follow a colon or come as the next argument. 4294967295 is 2^32 - 1, the
// largest handle taken; the refused rows below hold the next number up.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaverSwitches,
    ::testing::Values(RunCase{{}, Mode::full_screen, {}}, RunCase{{"/s"}, Mode::full_screen, {}},
                      RunCase{{"/S"}, Mode::full_screen, {}}, RunCase{{"-s"}, Mode::full_screen, {}},
                      RunCase{{"/p", "1234"}, Mode::preview, 1234},
                      RunCase{{"/P:4294967295"}, Mode::preview, 4294967295}, RunCase{{"/c"}, Mode::settings, {}},
                      RunCase{{"/c:65800"}, Mode::settings, 65800}, RunCase{{"/C", "65800"}, Mode::settings, 65800}),
    case_name::numbered_by([](const RunCase& c) { return case_name::sanitised(c.switches); }));

struct BadCase {
    Args switches;
    const char* says;  // a part of the message
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << testing::PrintToString(c.switches); }

class BadSaverSwitches : public ::testing::TestWithParam<BadCase> {};

// Both ways of failing are covered: a call that returns reaches ADD_FAILURE, and an exception of a
// type other than SwitchError leaves the body and fails the test.
TEST_P(BadSaverSwitches, AreRefusedInOneMessage) {
    const BadCase& c = GetParam();
    try {
        saver::parse_saver_switches(c.switches);
        ADD_FAILURE() << "accepted";
    } catch (const saver::SwitchError& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
}

// "/p" alone has no handle while "/p:" has an empty one, so their messages differ. "/save" must
// not pass as "/s" on its first letter. A number after "/s" is refused in both forms, but as a
// handle after the colon and as an unexpected argument when separate. With "/p" the first number
// is used up, so the message is about "34".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSaverSwitches,
    ::testing::Values(BadCase{{"/p"}, "needs the preview window's handle"}, BadCase{{"/p", "0"}, "not a window handle"},
                      BadCase{{"/p", "12ab"}, "not a window handle"}, BadCase{{"/p:"}, "not a window handle"},
                      BadCase{{"/p", "-5"}, "not a window handle"},
                      BadCase{{"/p", "4294967296"}, "not a window handle"}, BadCase{{"/a"}, "unknown switch /a"},
                      BadCase{{"/save"}, "unknown switch /save"}, BadCase{{"s"}, "is not a switch"},
                      BadCase{{"/"}, "is not a switch"}, BadCase{{"/s:12"}, "/s takes no window handle"},
                      BadCase{{"/s", "12"}, "unexpected \"12\""}, BadCase{{"/p", "12", "34"}, "unexpected \"34\""}),
    case_name::numbered_by([](const BadCase& c) { return case_name::sanitised(c.switches); }));

}  // namespace
