#pragma once
#include <string>

namespace terminal {

// Where the picture goes in a terminal of cols x rows cells.
struct PictureLayout {
    bool fits = false;  // false: the terminal is too small to show it
    int left = 0;       // first column and row of the picture
    int top = 0;
    int cols = 0;  // its size in cells
    int rows = 0;
};

// The 80 x 25 text screen, cell for cell, centred. A terminal of 24 rows shows
// its first 24: the title's 25th row is only the banner's filler, and 80 x 24 is
// the size most terminals open at.
PictureLayout text_layout(int term_cols, int term_rows);

// A graphics picture drawn with half blocks: each cell holds two stacked
// sub-pixels, and a cell is about twice as tall as wide, so a sub-pixel is about
// square. The largest 4:3 picture that fits, centred.
PictureLayout graphics_layout(int term_cols, int term_rows);

// The smallest terminals that show the text screen and a graphics picture.
constexpr int min_text_cols = 80, min_text_rows = 24;
constexpr int min_graphics_cols = 16, min_graphics_rows = 6;

// The one line shown instead of a picture that does not fit.
std::string too_small_message(int need_cols, int need_rows);

}  // namespace terminal
