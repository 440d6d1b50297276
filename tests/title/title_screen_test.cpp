// The title screen as the text memory holds it: the banner's bytes, its colours
// shifted by the frames run, the white panel, and the cells it leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/program_run.hpp"
#include "title/credits.hpp"
#include "title/write_at.hpp"

namespace {

using facetest::Call;

// The banner as a person reads it, in code page 437.
std::vector<std::string> ExpectedBanner() {
    std::string wall;
    for (int n = 0; n < 11; ++n) wall += "Facetra";
    auto credit = [](const char* text) {
        std::string s = "    " + std::string(text);
        s.resize(27, ' ');
        return s;
    };
    const std::string interior[17] = {
        "  F A C E T R A G L A S S  ", std::string(27, ' '),          "  Version 3.6 for EGA/VGA  ",
        std::string(27, ' '),          credit(CREDIT_LINE1),          credit(CREDIT_LINE2),
        std::string(27, ' '),          "  Press: to:               ", "     'I' instructions      ",
        "     'L' line thickness    ", "     'S' line style        ", "     'P' pause             ",
        "     'C' clear screen      ", "     'B' toggle background ", " '0'-'9' set speed         ",
        "  ESCape exit              ", " any key begin/resume...   ",
    };
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) {
        std::string row = wall;
        if (r == 4) row.replace(24, 29, "\xDA" + std::string(27, '\xC4') + "\xBF");
        if (r == 22) row.replace(24, 29, "\xC0" + std::string(27, '\xC4') + "\xD9");
        if (r >= 5 && r <= 21) row.replace(24, 29, "\xB3" + interior[r - 5] + "\xB3");
        rows.push_back(row);
    }
    return rows;
}

// A colour after f frames of the animation: one step down per frame, 15 after 1.
int Shifted(int attr, int frames) { return (((attr - 1 - frames) % 15) + 15) % 15 + 1; }

// The finished run together with the number of frames its colours have moved.
struct Moment {
    facetest::Run run;
    int frames = 0;
};

// Stops the title screen in the middle of a tick, `ticks` ticks in.
Moment TitleAt(double ticks, pc::Adapter adapter = pc::Adapter::vga) {
    // The length of one BIOS tick, about 0.055 seconds: the PC timer's 1193182 Hz divided by
    // 65536.
    const double tick_s = 65536.0 / 1193182.0;
    Moment m;
    m.run = facetest::RunProgram(facetest::Options(adapter, {}, "", 0.02 + ticks * tick_s, "clrscr,kbhit,int86"));
    int polls = 0;
    // Each frame ends with one kbhit, so the polls count the frames that are over.
    for (const Call& c : m.run.calls) polls += c.op == "kbhit";
    m.frames = polls + 1;  // the frame whose wait the run stopped in has done its work
    return m;
}

TEST(TitleScreen, ShowsTheBannerByteForByte) {
    const Moment m = TitleAt(3.5);
    // The last call has to be a clock read; had the run stopped in the middle of drawing, the
    // screen could be half done.
    ASSERT_EQ(m.run.calls.back().op, "int86") << "stopped while waiting for a tick";
    const pc::TextScreen& t = m.run.out.machine->text();
    const auto banner = ExpectedBanner();
    for (int r = 0; r < 25; ++r) {
        std::string row;
        // The wall starts at column 1; column 0 and the two last columns are checked in a test of
        // their own.
        for (int c = 1; c <= 77; ++c) row += static_cast<char>(t.ch(r, c));
        EXPECT_EQ(row, banner[r]) << "row " << r + 1;
        EXPECT_EQ(banner[r].size(), 77u);
    }
}

// Every line of the box's interior keeps a blank before its right border, the
// credits two, as most lines do: a name that reached the border would look run
// into it.
TEST(TitleScreen, KeepsAMarginBeforeTheBoxsRightBorder) {
    const Moment m = TitleAt(3.5);
    const pc::TextScreen& t = m.run.out.machine->text();
    constexpr int first_row = 4, last_row = 20;  // text rows inside the box
    constexpr int right_border = 53;             // its text column
    for (int r = first_row; r <= last_row; ++r) {
        ASSERT_EQ(t.ch(r, right_border), 0xB3) << "row " << r;
        const bool credit = r == 8 || r == 9;
        for (int gap = 1; gap <= (credit ? 2 : 1); ++gap)
            EXPECT_EQ(t.ch(r, right_border - gap), ' ') << "row " << r << ", " << gap << " before the border";
    }
    std::string credit;
    for (int c = 26; c < right_border; ++c) credit += static_cast<char>(t.ch(8, c));
    EXPECT_EQ(credit.rfind("    ", 0), 0u) << "four blanks before a credit: '" << credit << "'";
    EXPECT_NE(credit[4], ' ') << credit;
}

// The parameter is the number of ticks after which the run is stopped.
class TitleColours : public ::testing::TestWithParam<double> {};

TEST_P(TitleColours, AreTheWritersColoursShiftedByTheFramesRun) {
    const Moment m = TitleAt(GetParam());
    const pc::TextScreen& t = m.run.out.machine->text();
    ASSERT_GE(m.frames, 1);
    for (int r = 0; r < 25; ++r) {
        for (int c = 1; c <= 77; ++c) {
            // The panel is white, 15, and stays so; any other cell starts at its RadialColour and
            // is then shifted.
            const int start =
                InWhitePanel(r, c) ? 15 : RadialColour(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
            // Colour 0 does not occur in the cycle: a cell of colour 1 becomes 15 after one frame,
            // and one of colour 15 becomes 14.
            const int want = InWhitePanel(r, c) ? 15 : Shifted(start, m.frames);
            ASSERT_EQ(t.attr(r, c), want) << "cell (" << r << ", " << c << ") after " << m.frames << " frames";
        }
    }
    // The title row lies inside the box but outside the panel: it cycles.
    EXPECT_EQ(t.attr(4, 30), Shifted(RadialColour(4, 30), m.frames));
}

// Colours repeat after 15 frames, so the moments cover the first frame, the stretch around one
// full cycle and a point several cycles on.
INSTANTIATE_TEST_SUITE_P(Moments, TitleColours, ::testing::Values(0.5, 1.5, 7.5, 15.5, 16.5, 100.5));

TEST(TitleScreen, LeavesTheCornerHiddenAndTheOuterColumnsCleared) {
    const Moment m = TitleAt(10.5);
    const pc::TextScreen& t = m.run.out.machine->text();
    EXPECT_EQ(t.ch(0, 0), ' ');
    EXPECT_EQ(t.attr(0, 0), 0) << "black on black, so the cursor blinks there unseen";
    for (int r = 0; r < 25; ++r) {
        for (int c : {0, 78, 79}) {
            // The corner cell has its own colour, checked above, and is left out of the cleared
            // columns.
            if (r == 0 && c == 0) continue;
            EXPECT_EQ(t.ch(r, c), ' ') << r << "," << c;
            EXPECT_EQ(t.attr(r, c), 0x07) << r << "," << c;
        }
    }
    EXPECT_EQ(t.cursor_row, 0);
    EXPECT_EQ(t.cursor_col, 0);
    // Looks for the first int86 call, which has to be the one that puts the cursor in the corner,
    // ahead of the clock reads.
    std::size_t cursor = 0;
    while (cursor < m.run.calls.size() && m.run.calls[cursor].op != "int86") ++cursor;
    ASSERT_LT(cursor, m.run.calls.size());
    // Interrupt 16 is the BIOS video service, 0x10, and its function 2 sets the cursor position,
    // here row 0, column 0 on page 0.
    EXPECT_EQ(m.run.calls[cursor].text, "int86 16 ah=2 bh=0 dh=0 dl=0");
}

TEST(TitleScreen, ReadsTheClockThroughTheBios) {
    const Moment m = TitleAt(2.5);
    int reads = 0;
    for (const Call& c : m.run.calls) {
        // 0x1A is the BIOS clock interrupt; the cursor call goes through int86 too and is passed
        // over.
        if (c.op != "int86" || c.args.at(0) != 0x1A) continue;
        EXPECT_EQ(c.args.at(1), 0) << "function 0, read the count";
        ++reads;
    }
    EXPECT_GT(reads, 3);
}

TEST(TitleScreen, ClearsTheScreenWhenItEnds) {
    // The key x at 2 seconds ends the title, which leaves a second for the graphics to start
    // before the run stops.
    facetest::Run r = facetest::RunProgram(facetest::Options(pc::Adapter::vga, {}, "2:x", 3, "clrscr,initgraph"));
    const auto clears = facetest::Only(r.calls, "clrscr");
    // One clear comes before the banner and one after it; the second must happen while the screen
    // is still in text mode.
    ASSERT_EQ(clears.size(), 2u);
    ASSERT_FALSE(facetest::Only(r.calls, "initgraph").empty());
    EXPECT_LT(clears[1].us, facetest::Only(r.calls, "initgraph")[0].us);
}

}  // namespace
