// The help window: drawn call for call over the picture, closed by any key, which
// is no command, and the picture put back exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.hpp"
#include "program/program_run.hpp"

namespace {

using facetest::Call;

// Only these operations reach the trace, so offsets in the tests below, such as start + 20, count
// calls from this list alone. Adding an operation the window uses would shift them.
constexpr const char* kHelpOps =
    "cleardevice,rand,setcolor,line,kbhit,getch,toupper,getcolor,getimage,putimage,setlinestyle,setfillstyle,"
    "settextstyle,fillpoly,outtextxy,closegraph,exit,setbkcolor";

struct ScreenCase {
    const char* name;
    pc::Adapter adapter;
    int rows;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

const ScreenCase kScreens[] = {
    {"vga", pc::Adapter::vga, 480},
    {"ega", pc::Adapter::ega, 350},
    {"ega64", pc::Adapter::ega64, 200},
};

// Matches the whole call text, arguments and results included. Absence comes back as calls.size(),
// so a caller must check the bound before indexing.
std::size_t FindText(const std::vector<Call>& calls, const std::string& text, std::size_t from = 0) {
    for (std::size_t k = from; k < calls.size(); ++k)
        if (calls[k].text == text) return k;
    return calls.size();
}

class HelpWindow : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(HelpWindow, IsDrawnCallForCallAndWaitsForAKey) {
    const ScreenCase& s = GetParam();
    facetest::Run r = facetest::RunProgram(facetest::Options(s.adapter, {"9"}, "1:i 2:x", 2.5, kHelpOps));
    // Key i is 105 and its capital 73, so this call marks the moment the program handles the key.
    // The offsets below count from it.
    const std::size_t start = FindText(r.calls, "toupper 105 = 73");
    ASSERT_LT(start + 17, r.calls.size());
    ASSERT_EQ(r.calls[start + 1].op, "getcolor");
    // The drawing colour depends on random draws, so the expected text is built from what getcolor
    // returned. The setcolor after the window must restore that same number.
    const std::string colour = std::to_string(r.calls[start + 1].results.at(0));
    std::vector<std::string> got;
    for (std::size_t k = start + 1; k < start + 23 && k < r.calls.size(); ++k) got.push_back(r.calls[k].text);
    // The saved area reaches one pixel beyond the polygon on each side, 327 to 623 around 328 to
    // 622, since the outline is three pixels thick. The coordinates are the same on each screen,
    // though the 200-row one ends above the window's bottom edge at 295.
    const std::vector<std::string> want = {
        "getcolor = " + colour,
        "getimage 327 56 623 296",
        "setcolor 14",
        "settextstyle 0 0 1",
        "setlinestyle 0 0 3",
        "setfillstyle 1 1",
        "fillpoly 5 328 57 622 57 622 295 328 295 328 57",
        "outtextxy 475 72 \"Active Keys/Results\"",
        "outtextxy 475 104 \"i/I Show This Window\"",
        "outtextxy 475 120 \"b/B Change Background Color\"",
        "outtextxy 475 136 \"t/T Change Line Thickness\"",
        "outtextxy 475 152 \"c/C Clear Screen\"",
        "outtextxy 475 168 \"s/S Change Line Style\"",
        "outtextxy 475 184 \"p/P Pause (B/B Active During Pause)\"",
        "outtextxy 475 200 \"0-9 Control Speed\"",
        "outtextxy 475 232 \"ESC -- End This Idiocy\"",
        "setlinestyle 0 0 1",
        "line 327 84 623 84",
        "getch = 120",
        "putimage 327 56 0",
        "setcolor " + colour,
        "rand",
    };
    ASSERT_EQ(got.size(), want.size());
    // The last entry is left out because rand's text carries numbers that vary; its operation
    // alone is checked.
    for (std::size_t k = 0; k + 1 < want.size(); ++k) EXPECT_EQ(got[k], want[k]);
    EXPECT_EQ(r.calls[start + 22].op, "rand") << "then the group test: the group has ended";
    EXPECT_GE(r.calls[start + 20].us, 2'000'000) << "the window waits for the key";
}

// Stops the same run at chosen moments to see the picture just before the window
// opened and just after it closed.
TEST_P(HelpWindow, PutsThePictureBackByteForByte) {
    const ScreenCase& s = GetParam();
    auto o = facetest::Options(s.adapter, {"9"}, "1:i 2:x", 2.5, kHelpOps);
    const facetest::Run full = facetest::RunProgram(o);
    const std::size_t read = FindText(full.calls, "toupper 105 = 73");
    ASSERT_LT(read, full.calls.size());
    // Walks back from the key's handling to the kbhit that found it, the last traced poll before
    // the key is read.
    std::size_t poll = read;
    while (poll > 0 && full.calls[poll].op != "kbhit") --poll;
    const std::size_t put = facetest::Find(full.calls, "putimage", read);
    ASSERT_LT(put + 1, full.calls.size());

    // One microsecond past the poll's time includes the poll and stops before getch. The same
    // options give the same run, so times taken from the full run fit the shortened ones.
    o.until_seconds = static_cast<double>(full.calls[poll].us + 1) / 1e6;
    const facetest::Run before = facetest::RunProgram(o);
    ASSERT_TRUE(facetest::Only(before.calls, "getch").empty()) << "stopped at the poll that found the key";
    ASSERT_FALSE(facetest::Only(before.calls, "line").empty());

    o.until_seconds = 1.5;
    const facetest::Run open = facetest::RunProgram(o);
    const pc::GraphicsAdapter& g = open.out.machine->graphics();
    // Row 190 is on screen even with 200 rows. Colour 1 comes from the window's setfillstyle, 14
    // from its setcolor.
    EXPECT_EQ(g.pixel(335, 190), 1) << "the window's inside";
    EXPECT_EQ(g.pixel(328, 57), 14) << "its frame";
    EXPECT_EQ(g.pixel(400, 84), 14) << "its separator";

    // The call after putimage begins once the copy is done, so stopping just past it catches the
    // restored picture before further drawing.
    o.until_seconds = static_cast<double>(full.calls[put + 1].us + 1) / 1e6;
    const facetest::Run after = facetest::RunProgram(o);
    ASSERT_EQ(facetest::Only(after.calls, "putimage").size(), 1u);

    const auto was = facetest::Picture(*before.out.machine);
    // Without this check, the comparison below would also pass for a window that drew nothing.
    EXPECT_NE(was, facetest::Picture(*open.out.machine));
    EXPECT_TRUE(was == facetest::Picture(*after.out.machine)) << "the picture under the window came back";
    EXPECT_EQ(after.out.machine->graphics().height(), s.rows);
}

INSTANTIATE_TEST_SUITE_P(Table, HelpWindow, ::testing::ValuesIn(kScreens), case_name::by(&ScreenCase::name));

TEST(HelpWindowKeys, TheClosingKeyIsNeverACommand) {
    // Each of these acts when read during drawing: ESC ends the program, 5 sets the speed, and the
    // letters are the commands the window lists. Here each may only close the window.
    const char* closers[] = {"<esc>", "p", "i", "c", "b", "t", "s", "5"};
    for (const char* key : closers) {
        SCOPED_TRACE(key);
        facetest::Run r =
            facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, std::string("1:i 2:") + key, 3, kHelpOps));
        EXPECT_EQ(r.out.result.reason, pc::EndReason::time_limit);
        const std::size_t put = facetest::Find(r.calls, "putimage");
        ASSERT_LT(put, r.calls.size());
        // toupper is traced too, so getch directly before putimage shows that the closing key is
        // read and not looked at as a command.
        EXPECT_EQ(r.calls[put - 1].op, "getch");
        EXPECT_EQ(facetest::Only(r.calls, "getch").size(), 2u) << "no key read after the closing one";
        EXPECT_EQ(facetest::Only(r.calls, "setbkcolor").size(), 0u);
        EXPECT_EQ(facetest::Only(r.calls, "getimage").size(), 1u);
        // One sets the thick frame and one the thin separator; a t or s taken as a command would
        // add a third.
        EXPECT_EQ(facetest::Only(r.calls, "setlinestyle").size(), 2u) << "only the window's own styles";
        ASSERT_LT(put + 2, r.calls.size());
        EXPECT_EQ(r.calls[put + 1].op, "setcolor");
        EXPECT_EQ(r.calls[put + 2].op, "rand") << "straight on to the group test";
    }
}

TEST(HelpWindowKeys, EscClosesTheWindowAndASecondEscEnds) {
    facetest::Run r =
        facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "1:i 2:<esc> 3:<esc>", 5, kHelpOps));
    EXPECT_EQ(r.out.result.reason, pc::EndReason::exit);
    const auto reads = facetest::Only(r.calls, "getch");
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_GE(reads[2].us, 3'000'000) << "the first ESC did not end the program";
    // Find gives calls.size() for a missing call, so a run that exits without putimage fails here
    // too.
    EXPECT_GE(facetest::Find(r.calls, "exit"), facetest::Find(r.calls, "putimage"));
}

TEST(HelpWindowKeys, KeysTypedMeanwhileWaitAndComeOnePerStep) {
    facetest::Run r =
        facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "1:i 2:x 2:t 2:b 2:<f1>", 3, kHelpOps));
    std::vector<long long> keys;
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < r.calls.size(); ++k) {
        if (r.calls[k].op == "getch") {
            keys.push_back(r.calls[k].results.at(0));
            at.push_back(k);
        }
    }
    // F1 arrives as two codes, 0 and then 59.
    EXPECT_EQ(keys, (std::vector<long long>{'i', 'x', 't', 'b', 0, 59}));
    ASSERT_EQ(at.size(), 6u);
    // Starts at the closing x, as only the window's separator line falls between i and x. A step
    // draws eight segments, so eight lines between reads mean a whole step ran, even between F1's
    // two codes.
    for (std::size_t n = 1; n + 1 < at.size(); ++n) {
        int lines = 0;
        for (std::size_t k = at[n] + 1; k < at[n + 1]; ++k) lines += r.calls[k].op == "line";
        EXPECT_GE(lines, 8) << "a drawing step before the next key";
    }
    EXPECT_LT(FindText(r.calls, "setlinestyle 0 65535 3"), r.calls.size());
    EXPECT_LT(FindText(r.calls, "setbkcolor 1"), r.calls.size());
}

TEST(HelpWindowKeys, TwoCharacterKeyClosesWithItsFirstCode) {
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {"9"}, "1:i 2:<pgup> 3:x", 4, kHelpOps));
    const auto reads = facetest::Only(r.calls, "getch");
    ASSERT_GE(reads.size(), 4u);
    EXPECT_EQ(reads[1].results.at(0), 0) << "closes the window";
    EXPECT_EQ(reads[2].results.at(0), 73) << "PgUp's scan code is I: the window opens again";
    EXPECT_EQ(facetest::Only(r.calls, "getimage").size(), 2u);
}

TEST(HelpWindowStyle, LinesAreSolidAndThinAfterItUntilTOrS) {
    facetest::Run r = facetest::RunProgram(
        facetest::Options(pc::Adapter::vga, {"9"}, "1:t 1.2:s 1.5:i 2:x 3:s 3.5:i 4:x 4.5:t", 5, "setlinestyle,line"));
    std::vector<std::string> styles;
    for (const Call& c : r.calls)
        if (c.op == "setlinestyle") styles.push_back(c.text);
    // A pattern of 65535 marks the program's own style calls, and 0 the window's. The program's
    // style number survives the window: it is 1 before the first one, so the next s gives 2. The
    // final t keeps 2 and turns thickness 3 back to 1.
    const std::vector<std::string> want = {
        "setlinestyle 0 65535 3", "setlinestyle 1 65535 3",  // thick, dotted
        "setlinestyle 0 0 3",     "setlinestyle 0 0 1",      // the window's, left in force
        "setlinestyle 2 65535 3",                            // S applies the whole style again
        "setlinestyle 0 0 3",     "setlinestyle 0 0 1",
        "setlinestyle 2 65535 1",  // T too, with the toggled thickness
    };
    EXPECT_EQ(styles, want);
}

TEST(HelpWindowMemory, WithoutASaveBufferNothingIsShownAndTheGroupEnds) {
    auto o = facetest::Options(pc::Adapter::vga, {"9"}, "1:i 1.5:c", 2, kHelpOps + std::string(",malloc"));
    // The window's saved area is 297 by 241 pixels, nearly 9000 bytes even at one bit each, so it
    // cannot fit in 1024.
    o.memory_limit = 1024;
    facetest::Run r = facetest::RunProgram(o);
    const auto m = facetest::Only(r.calls, "malloc");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].words.back(), "null");
    EXPECT_TRUE(facetest::Only(r.calls, "getimage").empty());
    EXPECT_TRUE(facetest::Only(r.calls, "putimage").empty());
    EXPECT_TRUE(facetest::Only(r.calls, "fillpoly").empty());
    const auto reads = facetest::Only(r.calls, "getch");
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[1].results.at(0), 'c') << "no window took the next key";
    const std::size_t i = FindText(r.calls, "toupper 105 = 73");
    ASSERT_LT(i + 1, r.calls.size());
    // An opening window would call getcolor here. With malloc traced as well, the rand also shows
    // that no buffer is asked for at this point.
    EXPECT_EQ(r.calls[i + 1].op, "rand") << "straight on to the group test";
    EXPECT_EQ(r.out.result.reason, pc::EndReason::time_limit);
}

}  // namespace
