/*
 * Checks where the text screen and the graphics picture sit in a terminal of a given size, and
 * when they do not fit. Tables give exact positions for both layouts, and a sweep over many sizes
 * checks the rules behind the graphics one: stay inside, fill one side, keep 4 : 3 and be centred.
 */
#include "frontends/terminal/picture_layout.hpp"

#include <gtest/gtest.h>

namespace {

using terminal::PictureLayout;

// One table row: a terminal size and the layout expected for it.
struct Want {
    int cols, rows;  // terminal
    bool fits;
    int left, top, w, h;
};

TEST(TextLayout, CentredOrTooSmall) {
    const Want cases[] = {
        {80, 25, true, 0, 0, 80, 25},
        {100, 30, true, 10, 2, 80, 25},
        {81, 26, true, 0, 0, 80, 25},
        {200, 60, true, 60, 17, 80, 25},
        {79, 25, false, 0, 0, 0, 0},
        // 24 rows show the first 24 of the screen's 25.
        {80, 24, true, 0, 0, 80, 24},
        {120, 24, true, 20, 0, 80, 24},
        {80, 23, false, 0, 0, 0, 0},
        {79, 24, false, 0, 0, 0, 0},
        {0, 0, false, 0, 0, 0, 0},
    };
    for (const Want& c : cases) {
        const PictureLayout l = terminal::text_layout(c.cols, c.rows);
        EXPECT_EQ(l.fits, c.fits) << c.cols << "x" << c.rows;
        // Without a fit only the flag is checked, so the zeros in those rows just fill the table.
        if (!c.fits) continue;
        EXPECT_EQ(l.left, c.left) << c.cols << "x" << c.rows;
        EXPECT_EQ(l.top, c.top) << c.cols << "x" << c.rows;
        EXPECT_EQ(l.cols, c.w);
        EXPECT_EQ(l.rows, c.h);
    }
}

TEST(GraphicsLayout, LargestFourByThreeCentred) {
    // A cell is two sub-pixels high, so 50 rows give 100 of them and 100 * 4 / 3 = 133 columns,
    // with margins of 13 and 14. When 80 columns decide, 80 * 3 / 4 = 60 sub-pixels make 30 rows.
    const Want cases[] = {
        {80, 24, true, 8, 0, 64, 24},     // height decides
        {160, 50, true, 13, 0, 133, 50},  // height decides, odd leftover
        {80, 40, true, 0, 5, 80, 30},     // width decides
        {16, 6, true, 0, 0, 16, 6},       // the smallest picture
        {15, 10, false, 0, 0, 0, 0},     {100, 5, false, 0, 0, 0, 0},
    };
    for (const Want& c : cases) {
        const PictureLayout l = terminal::graphics_layout(c.cols, c.rows);
        EXPECT_EQ(l.fits, c.fits) << c.cols << "x" << c.rows;
        if (!c.fits) continue;
        EXPECT_EQ(l.left, c.left) << c.cols << "x" << c.rows;
        EXPECT_EQ(l.top, c.top) << c.cols << "x" << c.rows;
        EXPECT_EQ(l.cols, c.w) << c.cols << "x" << c.rows;
        EXPECT_EQ(l.rows, c.h) << c.cols << "x" << c.rows;
    }
}

TEST(GraphicsLayout, FitsFillsOneSideAndKeepsTheShape) {
    // Starts at the smallest size that fits, 16 x 6; the odd steps mix odd and even sizes.
    for (int cols = 16; cols <= 300; cols += 7) {
        for (int rows = 6; rows <= 120; rows += 5) {
            const PictureLayout l = terminal::graphics_layout(cols, rows);
            ASSERT_TRUE(l.fits);
            EXPECT_LE(l.left + l.cols, cols);
            EXPECT_LE(l.top + l.rows, rows);
            EXPECT_TRUE(l.cols == cols || l.rows == rows) << cols << "x" << rows;
            // Two sub-pixels a cell: cols : 2 rows is 4 : 3 within a cell's rounding.
            const double aspect = static_cast<double>(l.cols) / (2.0 * l.rows);
            // The tolerance shrinks as the picture grows: 24 rows allow (4 / 3 + 1) / 24, about
            // 0.1.
            EXPECT_NEAR(aspect, 4.0 / 3.0, 4.0 / 3.0 / l.rows + 1.0 / l.rows) << cols << "x" << rows;
            // Centred: the margins differ by at most one.
            EXPECT_LE(std::abs((cols - l.cols - l.left) - l.left), 1);
            EXPECT_LE(std::abs((rows - l.rows - l.top) - l.top), 1);
        }
    }
}

}  // namespace
