/*
 * Checks the emulated C runtime and console services by running short bodies on a machine and
 * comparing what they leave with fixed values. Bodies hand results out through captured locals or
 * check them inside the run; text, cursor and pixels are read afterwards from the machine kept in
 * the returned outcome. Each run gets a fresh machine, so no test depends on another's random
 * state, memory or screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/library/services.hpp"
#include "run_on_machine.hpp"

namespace {

TEST(Runtime, RandIsTheLinearCongruentialSequence) {
    std::vector<int> got;
    run_on_machine([&] {
        // Seed 1 gives the state 1 * 22695477 + 1 = 22695478; shifted right by 16 bits that is
        // 346, the first number expected.
        pc::srand(1);
        for (int i = 0; i < 5; ++i) got.push_back(pc::rand());
    });
    // state = state * 22695477 + 1, result bits 16..30
    EXPECT_EQ(got, (std::vector<int>{346, 130, 10982, 1090, 11656}));
}

TEST(Runtime, RandWithoutSrandStartsFromOne) {
    int first = -1;
    // Nothing seeds the generator here; 346 is also the first number after srand(1), so a new
    // machine has to start from state 1.
    run_on_machine([&] { first = pc::rand(); });
    EXPECT_EQ(first, 346);
}

TEST(Runtime, TimeIsTheEmulatedClockReadAsUtc) {
    std::int32_t t = 0, out = 0;
    headless::RunOptions o;
    o.settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    run_on_machine([&] { t = pc::time(&out); }, o);
    // The 7806 days from 1970 to 17 May 1991 make 674438400 seconds, and noon adds 43200. A time
    // zone shift would change the sum.
    EXPECT_EQ(t, 674481600);
    EXPECT_EQ(out, t);
}

TEST(Runtime, ToupperFoldsOnlyLowerCaseLetters) {
    struct Case {
        int in, out;
    };
    // Both ends of a to z fold. '{' comes directly after 'z' and 0xE1 lies outside ASCII, so both
    // must come back unchanged, as must -1 and 255.
    const Case cases[] = {{'a', 'A'}, {'z', 'Z'},   {'A', 'A'}, {'0', '0'}, {0, 0},
                          {'{', '{'}, {0xE1, 0xE1}, {-1, -1},   {255, 255}};
    run_on_machine([&] {
        for (const Case& c : cases) EXPECT_EQ(pc::toupper(c.in), c.out) << c.in;
    });
}

TEST(Runtime, MallocFailsPastTheMemoryLimit) {
    void* small = nullptr;
    void* big = nullptr;
    headless::RunOptions o;
    o.memory_limit = 40000;
    run_on_machine(
        [&] {
            small = pc::malloc(36000);
            // The first block fits into 40000 bytes; a second would bring the total to 72000, so
            // the answer is null.
            big = pc::malloc(36000);
        },
        o);
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(big, nullptr);
}

TEST(Runtime, ExitEndsTheRunWithItsStatusAndFlushesOutput) {
    bool after = false;
    auto out = run_on_machine([&] {
        pc::printf("\nhello");
        pc::exit(3);
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(out.result.reason, pc::EndReason::exit);
    EXPECT_EQ(out.result.status, 3);
    EXPECT_EQ(out.output, "\nhello");
}

TEST(Runtime, TextMemoryIsMappedOnlyAtB800) {
    run_on_machine([] {
        auto* p = static_cast<std::uint8_t*>(pc::MK_FP(0xB800, 0));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], ' ');
        EXPECT_EQ(p[1], 0x07);
        EXPECT_EQ(pc::MK_FP(0xA000, 0), nullptr);
        // 80 columns by 25 rows at two bytes a cell take offsets 0 to 3999, so 4000 is the first
        // one outside.
        EXPECT_EQ(pc::MK_FP(0xB800, 4000), nullptr);
    });
}

TEST(Runtime, ClrscrBlanksInTheStartAttributeAndHomesTheCursor) {
    auto out = run_on_machine([] {
        auto* p = static_cast<std::uint8_t*>(pc::MK_FP(0xB800, 0));
        // Offset 500 is 3 * 160 + 20, the character of row 3, column 10; the odd byte after it is
        // that cell's attribute.
        p[500] = 'X';
        p[501] = 0x9E;
        pc::REGS r{};
        // Function 2 of the video interrupt moves the cursor to row dh, column dl, so that the
        // return to (0, 0) can be seen.
        r.h.ah = 2;
        r.h.dh = 3;
        r.h.dl = 4;
        pc::int86(0x10, &r, &r);
        pc::clrscr();
    });
    EXPECT_EQ(out.machine->text().memory()[500], ' ');
    EXPECT_EQ(out.machine->text().memory()[501], 0x07);
    EXPECT_EQ(out.machine->text().cursor_row, 0);
    EXPECT_EQ(out.machine->text().cursor_col, 0);
}

}  // namespace

namespace {

std::string row_text(const pc::TextScreen& t, int row, int from, int n) {
    std::string s;
    for (int c = from; c < from + n; ++c) s += static_cast<char>(t.ch(row, c));
    return s;
}

TEST(Console, OutputShowsAtTheCursorOfTheTextScreen) {
    auto out = run_on_machine([] {
        auto* p = static_cast<std::uint8_t*>(pc::MK_FP(0xB800, 0));
        p[160 + 1] = 0x1E;  // the attribute of cell (1, 0) stays
        pc::printf("\nError!");
    });
    EXPECT_EQ(row_text(out.machine->text(), 1, 0, 6), "Error!");
    EXPECT_EQ(out.machine->text().attr(1, 0), 0x1E);
    EXPECT_EQ(out.machine->text().cursor_row, 1);
    EXPECT_EQ(out.machine->text().cursor_col, 6);
    EXPECT_EQ(out.output, "\nError!");
}

TEST(Console, TextScrollsAtTheBottomAndWrapsAtTheRightEdge) {
    auto out = run_on_machine([] {
        pc::printf("top");
        for (int i = 0; i < 24; ++i) pc::printf("\n");
        pc::printf("last");                        // row 24
        // After "last", 76 characters finish row 24; the wrap scrolls, and the other 4 land on the
        // new bottom row, which gives cursor column 4.
        pc::printf(std::string(80, 'x').c_str());  // fills the row and wraps: scroll
    });
    const auto& t = out.machine->text();
    EXPECT_EQ(row_text(t, 23, 0, 4), "last");  // moved up one row
    EXPECT_EQ(row_text(t, 0, 0, 3), "   ");    // "top" scrolled off
    EXPECT_EQ(t.cursor_row, 24);
    EXPECT_EQ(t.cursor_col, 4);
}

TEST(Console, InAGraphicsModeTheBiosDrawsTheCharacters) {
    headless::RunOptions o;
    o.settings.adapter = pc::Adapter::egamono;
    auto out = run_on_machine(
        [] {
            int d = 0, m = 0;
            pc::initgraph(&d, &m, "");
            pc::printf("\nE");
        },
        o);
    const auto& g = out.machine->graphics();
    int lit_row0 = 0, lit_row1 = 0;
    // A character cell is 8 by 14 pixels here. The newline puts the E into the second text row, y
    // 14 to 27, so the first cell must stay dark.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x) {
            lit_row0 += g.pixel(x, y) != 0;
            lit_row1 += g.pixel(x, 14 + y) != 0;
        }
    EXPECT_EQ(lit_row0, 0);
    EXPECT_GT(lit_row1, 10);
}

}  // namespace
