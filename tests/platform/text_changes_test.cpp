// Which text rows changed: the program writes the text memory through a pointer, so
// the screen finds the rows itself; each reader has its own mark.
#include <gtest/gtest.h>

#include <functional>

#include "case_name.hpp"
#include "platform/library/services.hpp"
#include "platform/machine/machine.hpp"
#include "platform/video/text_screen.hpp"
#include "run_on_machine.hpp"

namespace {

// Bit r stands for row r, so row(0) | row(24) names the top and bottom rows.
constexpr pc::RowMask row(int r) { return pc::RowMask{1} << r; }
// One bit for each row, all set: 25 rows give (1 << 25) - 1. The mask type must be wider than the
// row count for this shift to be valid.
constexpr pc::RowMask all_rows = (pc::RowMask{1} << pc::TextScreen::rows) - 1;

struct Case {
    const char* name;
    std::function<void(pc::TextScreen&)> change;
    pc::RowMask rows;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Offsets are row * 160 + byte, with two bytes to a cell, character first and attribute second. So
// 3 * 160 + 10 is the character in row 3, column 5, and 24 * 160 + 159 = 3999 is the attribute of
// the last cell. Cursor cases count the row left as well as the row entered, if that is on the
// screen.
const Case cases[] = {
    {"a character", [](auto& t) { t.memory()[3 * 160 + 10] = 'x'; }, row(3)},
    {"an attribute", [](auto& t) { t.memory()[24 * 160 + 159] = 0x4E; }, row(24)},
    {"first and last byte", [](auto& t) { t.memory()[0] = t.memory()[3999] = 1; }, row(0) | row(24)},
    {"the same value again", [](auto& t) { t.memory()[5 * 160] = ' '; }, 0},
    {"a change undone before the question",
     [](auto& t) {
         // Both writes come before the question is asked, so the row ends equal to what the mark
         // saw. The expected mask of 0 pins that contents are compared and writes are not counted.
         t.memory()[7 * 160] = 'q';
         t.memory()[7 * 160] = ' ';
     },
     0},
    {"cursor moved along its row", [](auto& t) { t.cursor_col = 40; }, row(0)},
    {"cursor moved to another row", [](auto& t) { t.cursor_row = 12; }, row(0) | row(12)},
    {"cursor moved off the screen", [](auto& t) { t.cursor_row = 25; }, row(0)},
    {"whole screen filled", [](auto& t) { t.fill(0x1F); }, all_rows},
    {"mode set", [](auto& t) { t.all_rows_changed(); }, all_rows},
};

class TextRows : public ::testing::TestWithParam<Case> {};

TEST_P(TextRows, ChangedAreThoseTheWriteTouched) {
    pc::TextScreen t;
    // The mark must be taken before the change, since rows are reported relative to it.
    pc::TextMark mark = t.row_mark();
    GetParam().change(t);
    EXPECT_EQ(GetParam().rows, t.take_changed_rows(mark));
    EXPECT_EQ(0u, t.take_changed_rows(mark)) << "the mark moved on";
}

INSTANTIATE_TEST_SUITE_P(Writes, TextRows, ::testing::ValuesIn(cases), case_name::by(&Case::name));

TEST(TextRows, EachReaderKeepsItsOwnMark) {
    pc::TextScreen t;
    pc::TextMark terminal = t.row_mark(), recorder = t.row_mark();
    t.memory()[2 * 160] = 'a';
    EXPECT_EQ(row(2), t.take_changed_rows(terminal));
    t.memory()[9 * 160] = 'b';
    EXPECT_EQ(row(9), t.take_changed_rows(terminal));
    // The terminal's two takes have not touched the recorder's mark, so the recorder still sees
    // both rows. changed_rows_since only looks; the take on the next line must give the same mask
    // and only then move the mark.
    EXPECT_EQ(row(2) | row(9), t.changed_rows_since(recorder));
    EXPECT_EQ(row(2) | row(9), t.take_changed_rows(recorder)) << "asking without taking moved nothing";
    EXPECT_EQ(0u, t.take_changed_rows(recorder));
}

TEST(TextRows, ServicesThatWriteTheScreenShowInTheRows) {
    pc::RowMask after_printf = 0, after_clrscr = 0, after_closegraph = 0;
    run_on_machine([&] {
        pc::TextScreen& t = pc::current_machine().text();
        pc::TextMark mark = t.row_mark();
        pc::printf("one\ntwo");
        // Each take moves the mark, so the next mask covers just the service called after it.
        // Without it, the rows from printf would show up again in the later results.
        after_printf = t.take_changed_rows(mark);
        pc::clrscr();
        after_clrscr = t.take_changed_rows(mark);
        int driver = 0, mode = 0;
        pc::initgraph(&driver, &mode, "");
        pc::closegraph();
        after_closegraph = t.take_changed_rows(mark);
    });
    EXPECT_EQ(row(0) | row(1), after_printf) << "the text and the cursor now on row 1";
    EXPECT_EQ(row(0) | row(1), after_clrscr) << "the rows cleared, the cursor home";
    EXPECT_EQ(all_rows, after_closegraph) << "the text screen is shown again";
}

}  // namespace
