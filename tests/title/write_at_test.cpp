// The radial text writer: each cell's colour from its place, the white panel, the
// position it leaves behind, and nothing written outside the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "state/program_state.hpp"
#include "title/show_title.hpp"
#include "title/write_at.hpp"

namespace {

// A screen with guard bytes on both sides, to see writes that leave it.
struct GuardedScreen {
    // Sixty-four bytes lie directly on each side of the map, so a write that strays a few cells
    // past either end changes a byte GuardsIntact looks at.
    unsigned char before[64];
    ScreenMap map;
    unsigned char after[64];
};

class WriteAtTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fill covers the map and both guards with 0xAB, which makes an untouched cell
        // recognisable later. The program state's position is not reset here; only its screen
        // pointer is set.
        std::memset(&screen, 0xAB, sizeof screen);
        st.scr = &screen.map;
    }
    bool GuardsIntact() const {
        for (unsigned char b : screen.before)
            if (b != 0xAB) return false;
        for (unsigned char b : screen.after)
            if (b != 0xAB) return false;
        return true;
    }
    // Counts cells in which either byte differs from the 0xAB fill. A written cell would be missed
    // only if its character and its attribute both came out as 0xAB.
    int Changed() const {
        int n = 0;
        for (const auto& row : screen.map.ch)
            for (const CHTYPE& c : row) n += (c.data != 0xAB || c.attr != 0xAB);
        return n;
    }
    GuardedScreen screen;
    ProgramState st;
};

// (arow, acol) -> attribute, through the worked values: n, then the colour.
struct CellCase {
    // The row and column are zero-based, and n is the squared distance from row 12, column 39. For
    // cell (4, 26) that is 13 * 13 + 8 * 8 = 233.
    int arow, acol, n, attr;
};

TEST(RadialColour, FollowsTheWorkedValues) {
    const CellCase cases[] = {
        {12, 39, 0, 1},   {12, 40, 1, 1},   {11, 39, 1, 1},    {13, 40, 2, 2},    {12, 43, 16, 5},
        {4, 39, 64, 9},   {0, 39, 144, 13}, {12, 25, 196, 15}, {12, 24, 225, 1},  {12, 19, 400, 7},
        {12, 13, 676, 1}, {2, 9, 1000, 11}, {12, 1, 1444, 10}, {0, 1, 1588, 15},  {0, 79, 1744, 5},
        {4, 26, 233, 1},  {0, 0, 1665, 2},  {24, 0, 1665, 2},  {24, 78, 1665, 2},
    };
    for (const CellCase& c : cases) {
        const int x = c.acol - 39, y = c.arow - 12;
        // Checks the table against its own arithmetic first, so a mistyped n stops the test here
        // and is not taken for a wrong colour.
        ASSERT_EQ(x * x + y * y, c.n) << "case table";
        EXPECT_EQ(RadialColour(static_cast<std::int16_t>(c.arow), static_cast<std::int16_t>(c.acol)), c.attr)
            << "cell (" << c.arow << ", " << c.acol << ")";
    }
}

TEST(RadialColour, IsSymmetricAboutTheCentreColumnAndRow) {
    for (int r = 0; r < 25; ++r) {
        // Columns 0 to 78 pair up around column 39. Column 79 has no mirror image on the screen,
        // so k stops at 39.
        for (int k = 1; k <= 39; ++k) {
            EXPECT_EQ(RadialColour(static_cast<std::int16_t>(r), static_cast<std::int16_t>(39 - k)),
                      RadialColour(static_cast<std::int16_t>(r), static_cast<std::int16_t>(39 + k)));
        }
    }
    // Rows 0 to 24 pair up completely around row 12, so here every column can be compared, column
    // 79 included.
    for (int k = 1; k <= 12; ++k)
        for (int c = 0; c < 80; ++c)
            EXPECT_EQ(RadialColour(static_cast<std::int16_t>(12 - k), static_cast<std::int16_t>(c)),
                      RadialColour(static_cast<std::int16_t>(12 + k), static_cast<std::int16_t>(c)));
}

// Gives one hex digit per cell for zero-based columns 1 to 77. Only the low four bits of the
// attribute show, so a cell still holding the fill would read as b.
std::string HexRow(const ScreenMap& map, int arow) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int c = 1; c <= 77; ++c) s += digits[map.ch[arow][c].attr & 15];
    return s;
}

TEST_F(WriteAtTest, WholeRowsTakeTheirColours) {
    struct RowCase {
        int arow;
        const char* hex;
    };
    // In row 12 the run of f is 29 cells long, columns 25 to 53. The panel itself spans 26 to 52;
    // the cells at each end lie 14 columns from the centre, where the radial colour is 15 as well.
    const RowCase rows[] = {
        {0, "fda8642fdb975421edcb9876543211ffeedddddddddeeff1123456789bcde124579bdf2468adf"},
        {4, "ca8631eca86531fdcb98654321feddcbba999999999abbcddef12345689bcdf13568ace1368ac"},
        {12, "a8641eca86431edba8764321fffffffffffffffffffffffffffff1234678abde13468ace1468a"},
    };
    const std::string text(77, '#');
    for (const RowCase& r : rows) {
        // WriteAt counts rows and columns from one while the map counts from zero. Column 2 is
        // therefore index 1, and 77 characters fill indexes 1 to 77 and leave acol at 78.
        WriteAt(st, r.arow + 1, 2, text.c_str());
        EXPECT_EQ(HexRow(screen.map, r.arow), r.hex) << "row " << r.arow;
        EXPECT_EQ(st.arow, r.arow);
        EXPECT_EQ(st.acol, 78);
        EXPECT_EQ(screen.map.ch[r.arow][0].attr, 0xAB) << "column 1 untouched";
        EXPECT_EQ(screen.map.ch[r.arow][78].attr, 0xAB) << "column 79 untouched";
    }
}

TEST_F(WriteAtTest, PanelEdgesAreExact) {
    struct EdgeCase {
        int arow, acol;
        bool white;
    };
    // The white panel covers zero-based rows 5 to 20 and columns 26 to 52, both ends included. The
    // centre cell (12, 39) has radial colour 1, so getting 15 there shows that the panel overrides
    // the distance.
    const EdgeCase cases[] = {
        {4, 39, false}, {5, 39, true},   {20, 39, true},  {21, 39, false}, {12, 25, false},
        {12, 26, true}, {12, 52, true},  {12, 53, false}, {5, 26, true},   {20, 52, true},
        {4, 26, false}, {21, 52, false}, {12, 39, true},  {12, 40, true},  {11, 39, true},
    };
    for (const EdgeCase& c : cases) {
        WriteAt(st, c.arow + 1, c.acol + 1, "x");
        const int attr = screen.map.ch[c.arow][c.acol].attr;
        if (c.white) {
            EXPECT_EQ(attr, 15) << c.arow << "," << c.acol;
        } else {
            EXPECT_EQ(attr, RadialColour(static_cast<std::int16_t>(c.arow), static_cast<std::int16_t>(c.acol)))
                << c.arow << "," << c.acol;
        }
    }
}

TEST_F(WriteAtTest, EmptyStringOnlySetsThePosition) {
    WriteAt(st, 7, 33, "");
    EXPECT_EQ(st.arow, 6);
    EXPECT_EQ(st.acol, 32);
    EXPECT_EQ(Changed(), 0);
}

TEST_F(WriteAtTest, BytesAreStoredUnchangedControlCodesIncluded) {
    const char text[] = "\x01\x1b\xDA\xFFz";
    WriteAt(st, 1, 3, text);
    // The cast matters where char is signed: 0xDA and 0xFF would otherwise be negative and never
    // equal the stored bytes.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(screen.map.ch[0][2 + k].data, static_cast<unsigned char>(text[k]));
    EXPECT_EQ(Changed(), 5);
}

TEST_F(WriteAtTest, WrapsFromTheLastColumnToTheNextRow) {
    // Row 3, column 80 is cell (2, 79). The second character goes to (3, 0), takes its colour from
    // that new place, and leaves the position at (3, 1).
    WriteAt(st, 3, 80, "ab");
    EXPECT_EQ(screen.map.ch[2][79].data, 'a');
    EXPECT_EQ(screen.map.ch[2][79].attr, RadialColour(2, 79));
    EXPECT_EQ(screen.map.ch[3][0].data, 'b');
    EXPECT_EQ(screen.map.ch[3][0].attr, RadialColour(3, 0));
    EXPECT_EQ(st.arow, 3);
    EXPECT_EQ(st.acol, 1);
}

TEST_F(WriteAtTest, NothingIsWrittenPastTheScreen) {
    struct Case {
        int row, col;
        const char* text;
        int cells;
    };
    // A start off the screen drops the whole string. From column 0 the later characters of "abc"
    // would land on visible columns, yet no cell may change.
    const Case cases[] = {
        {25, 79, "abcdef", 2},  // the last two cells, then the end of the screen
        {25, 80, "xyz", 1},    {26, 1, "abc", 0}, {0, 1, "abc", 0},
        {1, 0, "abc", 0},      {-3, 5, "abc", 0}, {1, 81, "abc", 0},
    };
    for (const Case& c : cases) {
        // The fixture runs SetUp once per test, so the loop calls it again to give each case a
        // freshly filled screen to count on.
        SetUp();
        WriteAt(st, c.row, c.col, c.text);
        EXPECT_EQ(Changed(), c.cells) << c.row << "," << c.col;
        EXPECT_TRUE(GuardsIntact()) << c.row << "," << c.col;
    }
}

TEST(TitleHelpers, ShadesCycleThroughFifteenColours) {
    // Each shade steps down by one and 1 wraps round to 15, so 0 never appears. The -1 only fills
    // index 0, which the loop skips.
    const int next[16] = {-1, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int a = 1; a <= 15; ++a) EXPECT_EQ(NextShade(static_cast<unsigned char>(a)), next[a]) << a;
    unsigned char a = 3;
    for (int n = 0; n < 15; ++n) a = NextShade(a);
    EXPECT_EQ(a, 3);
}

TEST(TitleHelpers, TickComparisonSurvivesMidnight) {
    struct Case {
        std::int32_t now, target;
        bool before;
    };
    // A day here has 1,573,040 ticks. A target may be given past the end of the day or already
    // reduced: at tick 121, target 1,573,162 is still one tick ahead, and at tick 1,573,039,
    // target 1 counts as ahead although it is the smaller number.
    const Case cases[] = {
        {100, 262, true},
        {261, 262, true},
        {262, 262, false},
        {263, 262, false},
        {1573000, 1573162, true},  // the target lies past midnight
        {1573039, 1573162, true},
        {0, 1573162, true},
        {121, 1573162, true},
        {122, 1573162, false},  // 1,573,162 is tick 122 of the next day
        {123, 1573162, false},
        {5, 1573041, false},  // the target was tick 1 of today
        {1573039, 1, true},
        {0, 1, true},
        {1, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(TicksBefore(c.now, c.target), c.before) << c.now << " vs " << c.target;
}

}  // namespace
