#include "picture_layout.hpp"

#include <algorithm>

#include "platform/text_screen.hpp"

namespace terminal {

namespace {

PictureLayout centred(int term_cols, int term_rows, int cols, int rows) {
    PictureLayout l;
    l.fits = true;
    l.cols = cols;
    l.rows = rows;
    l.left = (term_cols - cols) / 2;
    l.top = (term_rows - rows) / 2;
    return l;
}

// Below this a picture is no longer a picture.
constexpr int min_graphics_cols = 16;
constexpr int min_graphics_rows = 6;

}  // namespace

PictureLayout text_layout(int term_cols, int term_rows) {
    if (term_cols < pc::TextScreen::cols || term_rows < pc::TextScreen::rows) return {};
    return centred(term_cols, term_rows, pc::TextScreen::cols, pc::TextScreen::rows);
}

PictureLayout graphics_layout(int term_cols, int term_rows) {
    if (term_cols < min_graphics_cols || term_rows < min_graphics_rows) return {};
    // cols : 2 * rows = 4 : 3, so rows = 3 * cols / 8, rounded to the nearest.
    int cols = term_cols;
    int rows = (3 * cols + 4) / 8;
    if (rows > term_rows) {
        rows = term_rows;
        cols = std::min(term_cols, (8 * rows + 1) / 3);
    }
    return centred(term_cols, term_rows, cols, rows);
}

}  // namespace terminal
