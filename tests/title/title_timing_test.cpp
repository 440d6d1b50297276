// How long the title screen lasts, what ends it, what skips it, and what happens
// to a key pressed on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.hpp"
#include "program/program_run.hpp"

namespace {

using facetest::Call;

// The PC timer counts at 1193182 Hz and ticks once in 65536 counts, so a tick is about 0.0549 s,
// or 18.2 ticks a second.
constexpr double kTickSeconds = 65536.0 / 1193182.0;

// When the title screen first read the clock, when it cleared the screen at its
// end, and how many frames it ran.
struct TitleSpan {
    // -1 stands for not seen in the trace; SpanOf also relies on it to keep the first clock read
    // and pass over later ones.
    std::int64_t first_read_us = -1;
    std::int64_t cleared_us = -1;
    int frames = 0;
};

// Takes the first clrscr as the title's start and the second as its end, and counts the kbhit
// calls between them, one to a frame. It sees just the calls the run was asked to record: without
// int86 in that list, first_read_us stays -1.
TitleSpan SpanOf(const std::vector<Call>& calls) {
    TitleSpan s;
    int clears = 0;
    for (const Call& c : calls) {
        if (c.op == "int86" && c.args.at(0) == 0x1A && s.first_read_us < 0) s.first_read_us = c.us;
        if (c.op == "kbhit" && clears == 1) ++s.frames;
        if (c.op == "clrscr" && ++clears == 2) {
            s.cleared_us = c.us;
            break;
        }
    }
    return s;
}

struct ClockCase {
    const char* name;
    pc::CivilTime clock;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

const ClockCase kClocks[] = {
    {"noon", {1991, 5, 17, 12, 0, 0}},
    {"odd second", {1991, 5, 17, 12, 0, 7}},
    {"another second", {1991, 5, 17, 9, 41, 33}},
    {"just after midnight", {1991, 5, 17, 0, 0, 0}},
    {"midnight during the title", {1991, 5, 17, 23, 59, 55}},
    {"midnight at once", {1991, 5, 17, 23, 59, 59}},
    {"midnight near the end", {1991, 5, 17, 23, 59, 51}},
};

class TitleLength : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TitleLength, Lasts161To162TicksWithoutAKey) {
    // Twelve seconds leave room to spare: 162 ticks take about 8.9 s, and the picture must still
    // start before the run ends.
    auto o = facetest::Options(pc::Adapter::vga, {}, "", 12, "clrscr,kbhit,int86,initgraph");
    o.settings.clock = GetParam().clock;
    facetest::Run r = facetest::RunProgram(o);
    const TitleSpan s = SpanOf(r.calls);
    ASSERT_GE(s.first_read_us, 0);
    ASSERT_GE(s.cleared_us, 0) << "the title screen ended by itself";
    // The end is set 162 counts after the first read, but that read falls somewhere inside a tick,
    // and the part already gone is missing from the length: read 0.4 of a tick in, the title lasts
    // about 161.6 ticks. The 0.01 on top is slack.
    const double ticks = static_cast<double>(s.cleared_us - s.first_read_us) / 1e6 / kTickSeconds;
    EXPECT_GE(ticks, 161.0);
    EXPECT_LE(ticks, 162.01);
    // 162 frames if the first one starts in the same tick as the first clock read, 161 if a tick
    // has gone by in between, as each frame ends one tick on.
    EXPECT_TRUE(s.frames == 161 || s.frames == 162) << s.frames << " frames";
    EXPECT_FALSE(facetest::Only(r.calls, "initgraph").empty()) << "and the picture starts";
}

INSTANTIATE_TEST_SUITE_P(Clocks, TitleLength, ::testing::ValuesIn(kClocks), case_name::by(&ClockCase::name));

TEST(TitleLength, RunsOneFramePerTick) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {}, "", 3, "kbhit"));
    const auto polls = facetest::Only(r.calls, "kbhit");
    ASSERT_GT(polls.size(), 20u);
    for (std::size_t k = 1; k < polls.size(); ++k) {
        const double gap = static_cast<double>(polls[k].us - polls[k - 1].us) / 1e6 / kTickSeconds;
        EXPECT_NEAR(gap, 1.0, 0.01) << "frame " << k;
    }
}

// Reads of the BIOS count, in ticks, and the key tests between them.
struct TitleEvent {
    // True for a kbhit, where ticks is an unused 0; false for a clock read, where ticks is the
    // count it returned.
    bool key_test;
    long long ticks;
};

// Keeps the trace's order, which the frame check walks, and stops at the second clrscr so that no
// poll of the picture gets in.
std::vector<TitleEvent> TitleEvents(const std::vector<Call>& calls) {
    std::vector<TitleEvent> out;
    int clears = 0;
    for (const Call& c : calls) {
        if (c.op == "clrscr" && ++clears == 2) break;
        if (c.op == "kbhit") out.push_back({true, 0});
        // The count comes back as two 16-bit words, high one first: 1 and 2 make 65538.
        if (c.op == "int86" && c.args.at(0) == 0x1A) out.push_back({false, c.results.at(0) * 65536 + c.results.at(1)});
    }
    return out;
}

// Each frame: read the count, work, wait until it has moved on by one, then the
// key test, then the end test against the count read before the first frame.
TEST(TitleLength, EachFrameWaitsForTheNextTickThenTestsKeyAndEnd) {
    // The empty script lets the clock end the title; the other presses x at 4.2 s, about 76 ticks
    // into the run, hence the bound of 100 frames below.
    for (const char* keys : {"", "4.2:x"}) {
        SCOPED_TRACE(*keys ? "ended by a key" : "ended by the clock");
        facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {}, keys, 12, "clrscr,kbhit,int86"));
        const std::vector<TitleEvent> ev = TitleEvents(r.calls);
        ASSERT_FALSE(ev.empty());
        ASSERT_FALSE(ev[0].key_test);
        const long long endtime = ev[0].ticks + 162;
        std::size_t k = 1;
        int frames = 0;
        bool ended = false;
        while (!ended) {
            ASSERT_LT(k, ev.size());
            ASSERT_FALSE(ev[k].key_test) << "a frame starts by reading the count";
            // Reads still below the target are the wait going round and are skipped; the one that
            // ends the wait must hit it exactly, as a larger count would mean a missed tick. If
            // the frame opens at 500, further reads of 500 are passed over and 501 ends the wait.
            const long long waittime = ev[k].ticks + 1;
            ++k;
            while (k < ev.size() && !ev[k].key_test && ev[k].ticks < waittime) ++k;
            ASSERT_LT(k, ev.size());
            ASSERT_FALSE(ev[k].key_test) << "no key test before the wait is over";
            EXPECT_EQ(ev[k].ticks, waittime) << "frame " << frames << " waits one tick";
            ++k;
            ASSERT_LT(k, ev.size());
            ASSERT_TRUE(ev[k].key_test) << "the key test follows the wait";
            ++frames;
            ++k;
            // No event after the key test means the title ended on the key, without reading the
            // clock again. With the empty script the last event has to be an end test.
            if (k == ev.size()) {
                ended = true;  // the key test found the key
                EXPECT_TRUE(*keys) << "only a key ends the title without an end test";
                break;
            }
            ASSERT_FALSE(ev[k].key_test);
            // The end test is a read of its own, apart from the one that opens the next frame.
            ended = ev[k].ticks >= endtime;
            ++k;
        }
        EXPECT_EQ(k, ev.size()) << "nothing read after the title ended";
        if (*keys) {
            EXPECT_LT(frames, 100);
        } else {
            EXPECT_TRUE(frames == 161 || frames == 162) << frames;
        }
    }
}

struct KeyCase {
    const char* name;
    const char* key;
    // What the first getch must return; 0 for F1, as a function key gives 0 before its scan code.
    int code;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kTitleKeys[] = {
    {"letter", "x", 'x'}, {"b", "b", 'b'}, {"p", "p", 'p'}, {"digit", "3", '3'}, {"f1", "<f1>", 0},
};

class TitleKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TitleKey, EndsItWithinATickAndIsTheFirstCommand) {
    const KeyCase& c = GetParam();
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {}, std::string("3.01:") + c.key, 4,
                                                             "clrscr,kbhit,getch,setgraphmode,line,setbkcolor"));
    const TitleSpan s = SpanOf(r.calls);
    ASSERT_GE(s.cleared_us, 0);
    // The key goes down at 3.01 s, 3010000 us, and is tested for once a tick, so the clear comes
    // at most one tick later, with 1 % of slack.
    EXPECT_GE(s.cleared_us, 3'010'000);
    EXPECT_LE(static_cast<double>(s.cleared_us - 3'010'000) / 1e6, kTickSeconds * 1.01);
    // Not read on the title: the first key read comes after graphics set-up and one step.
    const auto reads = facetest::Only(r.calls, "getch");
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads[0].results.at(0), c.code);
    const std::size_t mode = facetest::Find(r.calls, "setgraphmode");
    const std::size_t first_read = facetest::Find(r.calls, "getch");
    ASSERT_LT(mode, first_read);
    int lines = 0;
    for (std::size_t k = mode; k < first_read; ++k) lines += r.calls[k].op == "line";
    EXPECT_EQ(lines, 8) << "handed over at the first step's key poll";
}

INSTANTIATE_TEST_SUITE_P(Keys, TitleKey, ::testing::ValuesIn(kTitleKeys), case_name::by(&KeyCase::name));

TEST(TitleKeys, BOnTheTitleTurnsTheBackgroundToColourOne) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {}, "2:b", 4, "setbkcolor"));
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].text, "setbkcolor 1");
}

TEST(TitleKeys, EscOnTheTitleEndsTheProgramOnceDrawingBegins) {
    // Eight lines are one step, as in TitleKey: Esc waits unread through the title and takes
    // effect at the picture's first key poll.
    facetest::Run r = facetest::RunProgram(
        facetest::Options(pc::Adapter::vga, {}, "2:<esc>", 5, "clrscr,setgraphmode,line,cleardevice,closegraph,exit"));
    EXPECT_EQ(r.out.result.reason, pc::EndReason::exit);
    EXPECT_EQ(r.out.result.status, 0);
    EXPECT_EQ(facetest::Only(r.calls, "line").size(), 8u);
    ASSERT_GE(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[r.calls.size() - 3].op, "cleardevice");
    EXPECT_EQ(r.calls[r.calls.size() - 2].op, "closegraph");
    EXPECT_EQ(r.calls.back().text, "exit 0");
}

TEST(TitleKeys, AKeyTypedBeforeTheBannerEndsItAfterOneFrame) {
    // The key test comes after the frame's wait, so even a key waiting from the start lets one
    // frame run.
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {}, "0:x", 2, "clrscr,kbhit,getch"));
    const TitleSpan s = SpanOf(r.calls);
    EXPECT_EQ(s.frames, 1);
    ASSERT_FALSE(facetest::Only(r.calls, "getch").empty());
    EXPECT_EQ(facetest::Only(r.calls, "getch")[0].results.at(0), 'x');
}

TEST(TitleKeys, TheScreenIsBlankWhenThePictureStarts) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"x"}, "1:q", 2, "clrscr"));
    EXPECT_EQ(facetest::Only(r.calls, "clrscr").size(), 2u);
    const pc::TextScreen& t = r.out.machine->text();
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            ASSERT_EQ(t.ch(row, col), ' ');
            ASSERT_EQ(t.attr(row, col), 0x07);
        }
}

struct SkipCase {
    const char* name;
    std::vector<std::string> args;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

// The last case shows that a switch counts behind another argument too.
const SkipCase kSkips[] = {
    {"digit", {"5"}},
    {"upperB", {"B"}},
    {"lowerb", {"b"}},
    {"digitAfterOther", {"x", "0"}},
};

class TitleSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(TitleSkip, LeavesTheTextScreenUntouched) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, GetParam().args, "", 1));
    EXPECT_TRUE(facetest::Only(r.calls, "clrscr").empty());
    EXPECT_TRUE(facetest::Only(r.calls, "int86").empty());
    // A fresh TextScreen stands for memory nothing has written to; all its bytes are compared,
    // characters and colours alike.
    const pc::TextScreen untouched;
    const pc::TextScreen& t = r.out.machine->text();
    EXPECT_TRUE(std::equal(t.memory(), t.memory() + pc::TextScreen::bytes, untouched.memory()));
    EXPECT_FALSE(facetest::Only(r.calls, "line").empty()) << "straight to the picture";
}

INSTANTIATE_TEST_SUITE_P(Table, TitleSkip, ::testing::ValuesIn(kSkips), case_name::by(&SkipCase::name));

// An argument starting with ESC is no switch, so the title shows; its character
// is still in chr when the title ends, and the program leaves there.
struct EscArgCase {
    const char* name;
    std::vector<std::string> args;
    // False where the program goes on to the picture. A later argument replaces the character, so
    // ESC then q runs on, while q then ESC ends.
    bool ends_after_title;
};
void PrintTo(const EscArgCase& c, std::ostream* os) { *os << c.name; }

const EscArgCase kEscArgs[] = {
    {"escOnly", {"\x1b"}, true},
    {"escWithText", {"\x1bxyz"}, true},
    {"escLast", {"q", "\x1b"}, true},
    {"escThenOther", {"\x1b", "q"}, false},
    {"escWithDigit", {"7", "\x1b"}, false},  // the digit skipped the title and the check with it
};

class EscArgument : public ::testing::TestWithParam<EscArgCase> {};

TEST_P(EscArgument, EndsTheProgramAfterTheTitle) {
    const EscArgCase& c = GetParam();
    // No key is given, so a title that shows runs its full 8.9 s; eleven seconds let it end and
    // show which way the program went.
    facetest::Run r =
        facetest::RunProgram(facetest::Options(pc::Adapter::vga, c.args, "", 11, "clrscr,initgraph,exit"));
    if (c.ends_after_title) {
        EXPECT_EQ(r.out.result.reason, pc::EndReason::exit);
        EXPECT_EQ(r.out.result.status, 0);
        EXPECT_EQ(facetest::Only(r.calls, "clrscr").size(), 2u);
        EXPECT_TRUE(facetest::Only(r.calls, "initgraph").empty());
        EXPECT_FALSE(r.out.machine->in_graphics());
    } else {
        EXPECT_EQ(r.out.result.reason, pc::EndReason::time_limit);
        EXPECT_FALSE(facetest::Only(r.calls, "initgraph").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EscArgument, ::testing::ValuesIn(kEscArgs), case_name::by(&EscArgCase::name));

}  // namespace
