// The command keys, as typed while the picture runs: each key's effect and what it
// means for the stroke group, the pause, two-character keys and typed-ahead keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "program/program_run.hpp"

namespace {

using facetest::Call;

// Only these operations reach r.calls. The helpers below need rand, line, setcolor, cleardevice,
// kbhit and getch to follow the loop, and a command's call that is not listed would be absent from
// its effect.
constexpr const char* kKeyOps =
    "cleardevice,setrgbpalette,rand,setcolor,line,kbhit,getch,setbkcolor,setlinestyle,closegraph,exit,"
    "getcolor,getimage,putimage,fillpoly,outtextxy,setfillstyle,settextstyle";

// Whether the stroke group goes on after the key or is over.
enum class Verdict { keep, end };

// The loop's calls that must follow a key handled with `v`, given the draws that
// come next: a step test when the group goes on, a group test when it ended.
std::vector<std::string> LoopAfter(Verdict v, const std::vector<long long>& draws) {
    // A kept group whose draw leaves more than 1 modulo 30 gives rand, line. A draw of 31 leaves
    // 1, so the group ends by chance and the group test follows: with 7 as the next draw that is
    // seven rands in all and then setcolor. An ended group skips the step test and so has one rand
    // fewer.
    std::vector<std::string> ops;
    std::size_t k = 0;
    // Draws beyond the recorded ones count as 0, which takes the ending branch of either test; the
    // sequence is still finite and the caller's length check decides.
    auto draw = [&] {
        ops.push_back("rand");
        return k < draws.size() ? draws[k++] : 0;
    };
    if (v == Verdict::keep) {
        if (draw() % 30 > 1) {
            ops.push_back("line");
            return ops;
        }
    }
    if (draw() % 130 > 1) {
        for (int n = 0; n < 5; ++n) draw();
        ops.push_back("setcolor");
    } else {
        ops.push_back("cleardevice");
    }
    return ops;
}

// What followed the key's getch: the command's own calls up to the loop's next
// draw, and whether the loop then went on with the group.
struct Handled {
    std::vector<std::string> effect;  // call texts, key reads and polls left out
    bool keep_matches = false;
    bool end_matches = false;
};

// Splits the calls after a key at the first rand, which is the loop's next draw. What comes before
// it is the command's effect; what comes after is compared with the sequences LoopAfter predicts
// for each verdict from the same recorded draws.
Handled AfterKey(const std::vector<Call>& calls, std::size_t getch_index) {
    Handled h;
    std::size_t k = getch_index + 1;
    for (; k < calls.size() && calls[k].op != "rand"; ++k) {
        if (calls[k].op == "kbhit") continue;
        h.effect.push_back(calls[k].text);
    }
    std::vector<long long> draws;
    std::vector<std::string> loop;
    // Twelve entries are enough, since the longest sequence LoopAfter builds has eight: seven
    // rands and a setcolor.
    for (std::size_t j = k; j < calls.size() && loop.size() < 12; ++j) {
        const std::string& op = calls[j].op;
        if (op == "rand") draws.push_back(calls[j].results.at(0));
        if (op == "rand" || op == "line" || op == "setcolor" || op == "cleardevice") loop.push_back(op);
    }
    for (Verdict v : {Verdict::keep, Verdict::end}) {
        const std::vector<std::string> want = LoopAfter(v, draws);
        // Only the beginning has to match, as the loop runs on afterwards. The two verdicts cannot
        // both match: keep gives one rand and a line, two rands and a cleardevice, or seven and a
        // setcolor, while end gives one and a cleardevice or six and a setcolor.
        const bool match = loop.size() >= want.size() && std::equal(want.begin(), want.end(), loop.begin());
        (v == Verdict::keep ? h.keep_matches : h.end_matches) = match;
    }
    return h;
}

// Indexes of the getch calls, in order.
std::vector<std::size_t> KeyReads(const std::vector<Call>& calls) {
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < calls.size(); ++k)
        if (calls[k].op == "getch") out.push_back(k);
    return out;
}

// Busy-wait passes after the first whole step that follows call `from`.
long long PassesAfter(const facetest::Run& r, std::size_t from) {
    // Works the pass count out of the trace times. The gap between a step's eighth line and the
    // next kbhit holds the cost of drawing that line plus the wait, so taking the line's cost away
    // leaves the wait. Returns -1 when no whole step followed by a poll is found.
    const pc::Costs& costs = r.out.machine->costs();
    int lines = 0;
    for (std::size_t k = from; k < r.calls.size(); ++k) {
        const Call& c = r.calls[k];
        // A draw or a colour change starts the count again, so only eight lines within one step
        // are taken as a whole step.
        if (c.op == "rand" || c.op == "setcolor") lines = 0;
        if (c.op != "line") continue;
        if (++lines < 8) continue;
        const std::size_t poll = facetest::Find(r.calls, "kbhit", k);
        if (poll >= r.calls.size()) return -1;
        // A line covers as many pixels as its longer axis, both ends included: from (0,0) to (3,1)
        // that is 4.
        const long long pixels = std::max(std::abs(c.args[2] - c.args[0]), std::abs(c.args[3] - c.args[1])) + 1;
        const long long line_ns = costs.call + costs.line_setup + pixels * costs.line_pixel;
        const long long wait_ns = (r.calls[poll].us - c.us) * 1000 - line_ns;
        // Adding half a pass rounds to the nearest whole one, so a remainder of 3.6 passes counts
        // as 4. Trace times are whole microseconds, which makes the gap slightly inexact.
        return (wait_ns + costs.busy_pass / 2) / costs.busy_pass;
    }
    return -1;
}

// One key typed into a fresh run, and what it must cause. Because each case starts anew, the
// expected effect is that of a first press; repeated presses are covered by the tests further
// down.
struct KeyCase {
    const char* name;
    const char* key;  // as the key script writes it
    int code;         // what getch hands over
    std::vector<std::string> effect;
    Verdict verdict;
    long long passes;  // busy-wait passes after the next step; -1: not looked at
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const std::string kHelpClose = "x";

// For digits below 9 the passes are (9 - digit) * 1000 - 1: digit 5 gives 3999 and digit 0 gives
// 8999. The runs start with the argument 9, which means no wait, so a key that leaves the speed
// alone shows 0.
const KeyCase kKeys[] = {
    {"upperC", "C", 'C', {"cleardevice"}, Verdict::end, 0},
    {"lowerC", "c", 'c', {"cleardevice"}, Verdict::end, 0},
    {"upperB", "B", 'B', {"setbkcolor 1"}, Verdict::end, 0},
    {"lowerB", "b", 'b', {"setbkcolor 1"}, Verdict::end, 0},
    {"upperT", "T", 'T', {"setlinestyle 0 65535 3"}, Verdict::keep, -1},
    {"lowerT", "t", 't', {"setlinestyle 0 65535 3"}, Verdict::keep, -1},
    {"upperS", "S", 'S', {"setlinestyle 1 65535 1"}, Verdict::keep, -1},
    {"lowerS", "s", 's', {"setlinestyle 1 65535 1"}, Verdict::keep, -1},
    {"digit0", "0", '0', {}, Verdict::keep, 8999},
    {"digit1", "1", '1', {}, Verdict::keep, 7999},
    {"digit5", "5", '5', {}, Verdict::keep, 3999},
    {"digit8", "8", '8', {}, Verdict::keep, 999},
    {"digit9", "9", '9', {}, Verdict::keep, 0},
    {"upperL", "L", 'L', {}, Verdict::keep, 0},
    {"lowerL", "l", 'l', {}, Verdict::keep, 0},
    {"space", "<space>", ' ', {}, Verdict::keep, 0},
    {"enter", "<enter>", 13, {}, Verdict::keep, 0},
    {"otherLetter", "x", 'x', {}, Verdict::keep, 0},
    {"colon", ":", ':', {}, Verdict::keep, 0},
    {"code128", "#128", 128, {}, Verdict::keep, 0},
    {"code200", "#200", 200, {}, Verdict::keep, 0},
    {"code255", "#255", 255, {}, Verdict::keep, 0},
    {"code208", "#208", 208, {}, Verdict::keep, 0},  // P plus 128: no command
};

class CommandKey : public ::testing::TestWithParam<KeyCase> {};

// The key is typed one second in and the run stops at 1.6 seconds, which leaves time for the steps
// that AfterKey and PassesAfter examine. Exactly one getch is required, so a key that opened a
// loop reading further keys would not go unnoticed if it read one.
TEST_P(CommandKey, ActsAndAnswersForTheGroup) {
    const KeyCase& c = GetParam();
    facetest::Run r =
        facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, std::string("1:") + c.key, 1.6, kKeyOps));
    ASSERT_EQ(r.out.result.reason, pc::EndReason::time_limit);
    const auto reads = KeyReads(r.calls);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(r.calls[reads[0]].results.at(0), c.code);
    EXPECT_GE(r.calls[reads[0]].us, 1'000'000);

    const Handled h = AfterKey(r.calls, reads[0]);
    EXPECT_EQ(h.effect, c.effect);
    if (c.verdict == Verdict::keep) {
        EXPECT_TRUE(h.keep_matches) << "the group goes on";
    } else {
        EXPECT_TRUE(h.end_matches) << "the group ends at once";
    }
    if (c.passes >= 0) { EXPECT_EQ(PassesAfter(r, reads[0]), c.passes); }
}

INSTANTIATE_TEST_SUITE_P(Table, CommandKey, ::testing::ValuesIn(kKeys), case_name::by(&KeyCase::name));

TEST(CommandKeys, EscClearsLeavesGraphicsAndEndsWithStatusZero) {
    for (const char* esc : {"<esc>"}) {
        facetest::Run r =
            facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, std::string("1:") + esc, 5, kKeyOps));
        EXPECT_EQ(r.out.result.reason, pc::EndReason::exit);
        EXPECT_EQ(r.out.result.status, 0);
        EXPECT_FALSE(r.out.machine->in_graphics());
        const auto reads = KeyReads(r.calls);
        ASSERT_EQ(reads.size(), 1u);
        // The program makes no more draws after this key, so AfterKey collects everything up to
        // the last call and the list shows the full order of the shutdown.
        EXPECT_EQ(AfterKey(r.calls, reads[0]).effect,
                  (std::vector<std::string>{"cleardevice", "closegraph", "exit 0"}));
        // The end must come within 0.2 seconds of the key; the limit of 5 seconds would otherwise
        // hide a slow exit.
        EXPECT_LT(r.out.result.time_ns, 1'200'000'000);
    }
}

TEST(CommandKeys, BackgroundCyclesThroughSixteenColours) {
    std::string keys;
    // Builds "1.0:b 1.1:b" and so on up to "2.6:b". to_string writes six decimals, so cutting to
    // three characters leaves one decimal.
    for (int n = 0; n < 17; ++n) keys += std::to_string(1 + n * 0.1).substr(0, 3) + ":b ";
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, keys, 3.5, "setbkcolor"));
    std::vector<std::string> got;
    for (const Call& c : r.calls) got.push_back(c.text);
    std::vector<std::string> want;
    // Seventeen presses go one past the full cycle: 1 to 15, then 0 at the sixteenth and 1 again
    // at the last.
    for (int n = 1; n <= 17; ++n) want.push_back("setbkcolor " + std::to_string(n % 16));
    EXPECT_EQ(got, want);
}

TEST(CommandKeys, StyleAndThicknessStepAndAreAppliedTogether) {
    facetest::Run r = facetest::RunProgram(facetest::Options(
        pc::Adapter::vga, {"9"}, "1:s 1.1:s 1.2:t 1.3:s 1.4:s 1.5:s 1.6:t 1.7:s 1.8:t", 2.5, "setlinestyle"));
    // The last number of each call is the thickness, which t switches between 1 and 3; the first
    // is the style, which s steps from 0 to 4 and back to 0. Each press sends both, so the third
    // key, t, repeats style 2 with thickness 3.
    std::vector<std::string> got;
    for (const Call& c : r.calls) got.push_back(c.text);
    const std::vector<std::string> want = {
        "setlinestyle 1 65535 1", "setlinestyle 2 65535 1", "setlinestyle 2 65535 3",
        "setlinestyle 3 65535 3", "setlinestyle 4 65535 3", "setlinestyle 0 65535 3",
        "setlinestyle 0 65535 1", "setlinestyle 1 65535 1", "setlinestyle 1 65535 3",
    };
    EXPECT_EQ(got, want);
}

TEST(Pause, OnlyBAndPActAndTheSameGroupGoesOn) {
    facetest::Run r = facetest::RunProgram(facetest::Options(
        pc::Adapter::vga, {"9"}, "1:p 1.5:c 2:<esc> 2.5:t 3:5 3.2:i 3.4:s 3.6:0 4:b 4.2:B 4.4:l 5:p", 6, kKeyOps));
    ASSERT_EQ(r.out.result.reason, pc::EndReason::time_limit) << "ESC while paused does not end the program";
    const auto reads = KeyReads(r.calls);
    // All twelve typed keys must be read, including those that do nothing, so ignored keys are
    // consumed during the pause and do not act after it.
    ASSERT_EQ(reads.size(), 12u);
    const std::size_t first = reads.front(), last = reads.back();
    std::vector<std::string> during;
    for (std::size_t k = first + 1; k < last; ++k) {
        const std::string& op = r.calls[k].op;
        // Polls and key reads are the pause loop's own. A rand or a line is not filtered out, so
        // the comparison below also proves that the drawing stood still.
        if (op == "kbhit" || op == "getch") continue;
        during.push_back(r.calls[k].text);
    }
    EXPECT_EQ(during, (std::vector<std::string>{"setbkcolor 1", "setbkcolor 2"}));
    EXPECT_GE(r.calls[last].us, 5'000'000);
    const Handled h = AfterKey(r.calls, last);
    EXPECT_TRUE(h.effect.empty());
    EXPECT_TRUE(h.keep_matches) << "the pause ends with the same group going on";
    // The speed digits typed while paused changed nothing.
    EXPECT_EQ(PassesAfter(r, last), 0);
}

TEST(Pause, ThePauseLoopReadsKeysAsTheyCome) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "1:p 2:b 3:p", 4, kKeyOps));
    const auto reads = KeyReads(r.calls);
    // The pause reads the b and the closing p itself, so with the p that started it there are
    // three reads.
    ASSERT_EQ(reads.size(), 3u);
    // Read within a few polls of typing, not at a drawing step.
    EXPECT_LT(r.calls[reads[1]].us - 2'000'000, 1'000);
    EXPECT_LT(r.calls[reads[2]].us - 3'000'000, 1'000);
}

TEST(TwoCharacterKeys, AreTwoKeysAtTwoPolls) {
    struct Case {
        const char* key;
        int second;
        const char* second_effect;  // the first call that the second code causes
    };
    const Case cases[] = {
        {"<down>", 80, "kbhit"},     // the scan code of the down arrow is P: a pause
        {"<pgup>", 73, "getcolor"},  // the scan code of PgUp is I: the help window
        {"<f1>", 59, nullptr},       // ';' is no command
        {"<alt+x>", 45, nullptr},    // '-' is no command
    };
    // The key is typed at one second, and the p at three seconds closes the pause that the down
    // arrow opens. For the other keys that p has a different role, so only the first two reads are
    // examined.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        facetest::Run r = facetest::RunProgram(
            facetest::Options(pc::Adapter::vga, {"9"}, std::string("1:") + c.key + " 3:p", 4, kKeyOps));
        const auto reads = KeyReads(r.calls);
        ASSERT_GE(reads.size(), 2u);
        EXPECT_EQ(r.calls[reads[0]].results.at(0), 0);
        EXPECT_EQ(r.calls[reads[1]].results.at(0), c.second);
        EXPECT_TRUE(AfterKey(r.calls, reads[0]).keep_matches) << "0 is no command";
        long long lines_between = 0;
        // Adds 1 for each line call between the two reads. At least eight means a whole step was
        // drawn before the second code was fetched.
        for (std::size_t k = reads[0]; k < reads[1]; ++k) lines_between += r.calls[k].op == "line";
        EXPECT_GE(lines_between, 8) << "the second code waits for the next step's poll";
        if (c.second_effect) {
            std::size_t k = reads[1] + 1;
            // After a key that is no command the next recorded call would be the loop's rand. A
            // kbhit directly after the read therefore shows the pause loop polling, and getcolor
            // shows the help window starting.
            EXPECT_EQ(r.calls.at(k).op, c.second_effect);
        }
    }
}

TEST(TwoCharacterKeys, DownArrowPausesUntilP) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "1:<down> 3:p", 4, kKeyOps));
    const auto reads = KeyReads(r.calls);
    // The reads are the 0, the 80 that acts as P, and the p that ends the pause.
    ASSERT_EQ(reads.size(), 3u);
    for (std::size_t k = reads[1]; k < reads[2]; ++k) EXPECT_NE(r.calls[k].op, "line") << "nothing drawn while paused";
    EXPECT_GE(r.calls[reads[2]].us, 3'000'000);
    EXPECT_TRUE(AfterKey(r.calls, reads[2]).keep_matches);
}

TEST(TypedAhead, KeysAreHandledOnePerStepInOrder) {
    // All five keys carry the same time, so they are waiting together when the first is read and
    // only the polling order can separate them.
    facetest::Run r =
        facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "1:t 1:s 1:9 1:x 1:l", 2, kKeyOps));
    const auto reads = KeyReads(r.calls);
    ASSERT_EQ(reads.size(), 5u);
    const int order[] = {'t', 's', '9', 'x', 'l'};
    for (std::size_t n = 0; n < reads.size(); ++n) EXPECT_EQ(r.calls[reads[n]].results.at(0), order[n]);
    for (std::size_t n = 0; n + 1 < reads.size(); ++n) {
        int polls = 0, lines = 0;
        // The range runs from one read to the next, so the single kbhit in it is the poll that
        // announced the next key, and the eight lines are the step drawn before that poll.
        for (std::size_t k = reads[n] + 1; k < reads[n + 1]; ++k) {
            polls += r.calls[k].op == "kbhit";
            lines += r.calls[k].op == "line";
        }
        EXPECT_EQ(polls, 1) << "one key per step";
        EXPECT_EQ(lines, 8);
    }
}

TEST(BreakKey, EndsAtOnceWithoutLeavingGraphics) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "1:<ctrl+c>", 3, kKeyOps));
    EXPECT_EQ(r.out.result.reason, pc::EndReason::break_key);
    // Unlike Esc, the break key ends the run without the program's own cleardevice and closegraph,
    // so the machine is still in its graphics mode.
    EXPECT_TRUE(r.out.machine->in_graphics());
    EXPECT_TRUE(facetest::Only(r.calls, "closegraph").empty());
}

}  // namespace
