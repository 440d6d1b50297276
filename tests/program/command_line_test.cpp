// The command line: a digit sets the speed, B a random background, either skips
// the title; only the first character of each argument counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "case_name.hpp"
#include "platform/library/library_state.hpp"
#include "program/program_run.hpp"
#include "program/step_reader.hpp"

namespace {

using facetest::Call;

// One command line with the ProgramState values it must leave behind. The fields carry the names
// of the state they are compared with, and args leaves out the program name, which the test puts
// in front.
struct ArgsCase {
    // Becomes part of the gtest test name, so it must be unique in its table and made of letters
    // and digits, with no spaces or dashes.
    const char* name;
    std::vector<std::string> args;
    // A digit d gives (9 - d) * 1000, so "7" gives 2000. No digit gives 0, the same as "9", and
    // only skipopen tells those two apart.
    int dely;
    // Runs opposite to what one may expect: 1 is the default and b or B clears it to 0.
    int bc;
    int skipopen;
};
void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.name; }

// "56" must give 4000 from its 5 alone, and {"3", "b", "8"} ends at 1000 with bc still 0, so a
// later digit replaces the speed but leaves the background switch. "\xB9" is '9' with the top bit
// set: a scan that masked to seven bits would take it for a digit, and skipopen would show it.
const ArgsCase kArgsCases[] = {
    {"none", {}, 0, 1, 0},
    {"digit7", {"7"}, 2000, 1, 1},
    {"digit0", {"0"}, 9000, 1, 1},
    {"digit9", {"9"}, 0, 1, 1},
    {"lowerb", {"b"}, 0, 0, 1},
    {"upperB", {"B"}, 0, 0, 1},
    {"lastDigitWins", {"3", "b", "8"}, 1000, 0, 1},
    {"onlyFirstCharOfDigit", {"56"}, 4000, 1, 1},
    {"onlyFirstCharOfB", {"B7"}, 0, 0, 1},
    {"letterThenDigit", {"x9"}, 0, 1, 0},
    {"dashDigit", {"-5"}, 0, 1, 0},
    {"slashB", {"/B"}, 0, 1, 0},
    {"highByte", {"\xE9"}, 0, 1, 0},
    {"highByteLikeDigit", {"\xB9"}, 0, 1, 0},
    {"empty", {""}, 0, 1, 0},
    {"justAboveNine", {":"}, 0, 1, 0},
    {"justBelowZero", {"/"}, 0, 1, 0},
    {"emptyBetween", {"4", "", "q"}, 5000, 1, 1},
};

class ArgumentScan : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ArgumentScan, SetsSpeedBackgroundAndTitleSkip) {
    const ArgsCase& c = GetParam();
    std::vector<std::string> words{"facetraglass"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so they are taken once every argument is in. A
    // later insertion could move the strings and leave argv dangling.
    for (auto& w : words) argv.push_back(w.data());
    // argv ends in a null pointer, as main's does, but the count passed below is words.size() and
    // leaves it out.
    argv.push_back(nullptr);

    ProgramState st;
    ScanArguments(st, static_cast<int>(words.size()), argv.data());
    EXPECT_EQ(st.dely, c.dely);
    EXPECT_EQ(st.bc, c.bc);
    EXPECT_EQ(st.skipopen, c.skipopen);
    EXPECT_EQ(st.bcolor, 0) << "no switch touches the background colour number";
    // Index 0 of an empty string is its terminator, so an empty last argument expects 0, just like
    // no argument. The cast keeps "\xE9" at 233 where plain char is signed and would give a
    // negative number.
    const int last = c.args.empty() ? 0 : static_cast<unsigned char>(c.args.back()[0]);
    EXPECT_EQ(st.chr, last) << "chr keeps the last argument's first character";
}

INSTANTIATE_TEST_SUITE_P(Table, ArgumentScan, ::testing::ValuesIn(kArgsCases), case_name::by(&ArgsCase::name));

// Any number of arguments: a DOS command line held some 63, a host's many more
// than a 16-bit count reaches. Each is still read, the last B and the last digit
// take effect, and i ends where the period loop left it, at the count with the
// program's name, wherever 16 bits hold that.
struct CountCase {
    const char* name;
    int count;  // arguments after the program's name; the last two are "b" and "7"
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

const CountCase kCountCases[] = {
    {"none", 0},
    {"one", 1},
    {"dosLineFull", 63},
    {"belowInt16", 32766},
    {"reachesInt16", 32767},
    {"pastInt16", 32768},
    {"twiceInt16", 65536},
    {"pastTwiceInt16", 65537},
    {"hundredThousand", 100000},
};

class ArgumentCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ArgumentCount, ScansEveryArgument) {
    const CountCase& c = GetParam();
    std::vector<std::string> words(static_cast<std::size_t>(c.count) + 1, "x");
    words[0] = "facetraglass";
    if (c.count >= 2) words[words.size() - 2] = "b";
    if (c.count >= 1) words.back() = "7";
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    ProgramState st;
    const int argc = static_cast<int>(words.size());
    ScanArguments(st, argc, argv.data());
    EXPECT_EQ(st.dely, c.count >= 1 ? 2000 : 0);
    EXPECT_EQ(st.bc, c.count >= 2 ? 0 : 1);
    EXPECT_EQ(st.skipopen, c.count >= 1 ? 1 : 0);
    EXPECT_EQ(st.chr, c.count >= 1 ? '7' : 0);
    if (argc <= INT16_MAX) { EXPECT_EQ(st.i, argc) << "i ends one past the last argument"; }
}

INSTANTIATE_TEST_SUITE_P(Table, ArgumentCount, ::testing::ValuesIn(kCountCases), case_name::by(&CountCase::name));

TEST(SpeedDigits, GiveTheirBusyWaitCounts) {
    const int expected[10] = {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 0};
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(DelayForDigit('0' + d), expected[d]) << "digit " << d;
}

// The same switches seen the way a user sees them: whether the title shows, whether
// colour register 0 is randomised, and how long each step waits.
struct ObservedCase {
    const char* name;
    std::vector<std::string> args;
    bool title;
    bool register0_random;
    // One less than the delay count when there is one: "7" sets 2000 and waits 1999 passes. A
    // count of 0 waits 0 passes, not -1.
    int passes;  // busy-wait passes after each step
};
void PrintTo(const ObservedCase& c, std::ostream* os) { *os << c.name; }

const ObservedCase kObservedCases[] = {
    {"none", {}, true, false, 0},           {"digit7", {"7"}, false, false, 1999},
    {"digit8", {"8"}, false, false, 999},   {"digit9", {"9"}, false, false, 0},
    {"b", {"b"}, false, true, 0},           {"threeArgs", {"3", "b", "8"}, false, true, 999},
    {"notASwitch", {"x9"}, true, false, 0},
};

class ObservedSwitches : public ::testing::TestWithParam<ObservedCase> {};

TEST_P(ObservedSwitches, ShowInTitlePaletteAndPacing) {
    const ObservedCase& c = GetParam();
    // A run with the title needs the longer limit to get past it and into the first pattern, which
    // the palette and pacing checks read.
    const double until = c.title ? 10.5 : 1.5;
    facetest::Run r = facetest::RunProgram(facetest::Options(
        pc::Adapter::vga, c.args, "", until, "clrscr,cleardevice,setrgbpalette,rand,setcolor,line,kbhit"));
    // The picture has no end of its own, so stopping at the time limit shows that the program was
    // still drawing and had not failed early.
    ASSERT_EQ(r.out.result.reason, pc::EndReason::time_limit);

    EXPECT_EQ(!facetest::Only(r.calls, "clrscr").empty(), c.title);

    const auto patterns = facetest::ReadPatterns(r.calls);
    ASSERT_FALSE(patterns.empty());
    const auto& palette = patterns.front().palette;
    ASSERT_FALSE(palette.empty());
    // A palette row is the register number followed by its three colour values. Sixteen registers
    // of three draws make the 48 expected here, and % 64 brings a draw into the range 0 to 63.
    if (c.register0_random) {
        EXPECT_EQ(palette.size(), 16u);
        EXPECT_EQ(palette[0][0], 0);
        EXPECT_EQ(patterns.front().draws.size() >= 48, true);
        EXPECT_EQ(palette[0][1], patterns.front().draws[0] % 64) << "register 0 takes the first draws";
    } else {
        EXPECT_EQ(palette.size(), 16u);
        EXPECT_EQ(palette[0], (std::array<long long, 4>{0, 0, 0, 0})) << "register 0 is loaded black";
        EXPECT_EQ(palette[1][0], 1);
    }

    // The wait comes between a step's last segment and its key poll.
    const pc::Costs& costs = r.out.machine->costs();
    int steps = 0;
    for (const auto& g : patterns.front().groups) {
        for (const auto& s : g.steps) {
            // A negative poll time means there is no poll to measure up to, so the step is left
            // out.
            if (s.kbhit_us < 0) continue;
            const facetest::Segment& last = s.seg[7];
            // A line costs one pixel per position along its longer axis, both ends included: from
            // (10, 20) to (30, 25) that is max(20, 5) + 1 = 21.
            const long long pixels = std::max(std::abs(last.x2 - last.x1), std::abs(last.y2 - last.y1)) + 1;
            const long long line_ns = costs.call + costs.line_setup + pixels * costs.line_pixel;
            // The time from the last line call to the poll includes drawing that line, so its cost
            // is taken off to leave the wait. Costs are in nanoseconds and trace times in
            // microseconds, and the tolerance of 1 below absorbs the rounding between them.
            const long long wait_us = s.kbhit_us - s.last_line_us - line_ns / 1000;
            EXPECT_NEAR(static_cast<double>(wait_us), static_cast<double>(c.passes) * costs.busy_pass / 1000.0, 1.0)
                << "step " << steps;
            ++steps;
        }
    }
    // Without this the test would pass when no step had a poll to measure.
    EXPECT_GT(steps, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ObservedSwitches, ::testing::ValuesIn(kObservedCases),
                         case_name::by(&ObservedCase::name));

TEST(StartUp, SeedsFromTheLowWordOfTheTimeBeforeAnyDraw) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "", 0.5, "time,srand,rand"));
    ASSERT_GE(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].op, "time");
    EXPECT_EQ(r.calls[1].op, "srand");
    ASSERT_FALSE(r.calls[0].results.empty());
    ASSERT_FALSE(r.calls[1].args.empty());
    // The mask keeps the low 16 bits: a time of 0x12345678 must seed with 0x5678.
    EXPECT_EQ(r.calls[1].args[0], r.calls[0].results[0] & 0xFFFF);
    EXPECT_EQ(facetest::Only(r.calls, "srand").size(), 1u);
}

// Seeding, the console switch, then the title (or not), then graphics: a seed
// taken after the title would come from a clock some nine seconds later.
struct OrderCase {
    const char* name;
    std::vector<std::string> args;
    // The ops that must open the trace, in this order; whatever follows them is not compared.
    std::vector<std::string> first_ops;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

const OrderCase kOrderCases[] = {
    {"withTitle", {}, {"time", "srand", "clrscr"}},
    {"titleSkipped", {"9"}, {"time", "srand", "registerbgidriver"}},
};

class StartUpOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StartUpOrder, SeedsFromTheClockAtStartThenRunsTitleAndGraphics) {
    const OrderCase& c = GetParam();
    // Eleven seconds take the run past the title and into the drawing, so that the graphics start
    // and the first draw are both in the trace to be compared.
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, c.args, "", 11));
    ASSERT_GE(r.calls.size(), c.first_ops.size());
    for (std::size_t k = 0; k < c.first_ops.size(); ++k) EXPECT_EQ(r.calls[k].op, c.first_ops[k]) << "call " << k;
    EXPECT_EQ(r.calls[0].us, 0) << "the clock is read before anything else has taken time";
    EXPECT_EQ(r.calls[1].args.at(0), r.calls[0].results.at(0) & 0xFFFF);
    EXPECT_EQ(facetest::Only(r.calls, "time").size(), 1u);
    EXPECT_EQ(facetest::Only(r.calls, "srand").size(), 1u);
    EXPECT_TRUE(pc::library_state(*r.out.machine).direct_video);
    EXPECT_LT(facetest::Find(r.calls, "registerbgidriver"), facetest::Find(r.calls, "rand"));
}

INSTANTIATE_TEST_SUITE_P(Table, StartUpOrder, ::testing::ValuesIn(kOrderCases), case_name::by(&OrderCase::name));

TEST(StartUp, EachRunStartsFromAFreshState) {
    // A run with B and a slow digit must not leave either behind for the next run.
    facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"b", "0"}, "1:t 1.1:s", 1.5, "line"));
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {}, "", 10.5, "clrscr,setrgbpalette"));
    // The title shows again, so the skip set by the first run's arguments is gone. The black
    // register 0 checked below shows the same for its B.
    EXPECT_FALSE(facetest::Only(r.calls, "clrscr").empty());
    const auto pal = facetest::Only(r.calls, "setrgbpalette");
    ASSERT_FALSE(pal.empty());
    EXPECT_EQ(pal[0].args, (std::vector<long long>{0, 0, 0, 0}));
}

}  // namespace
