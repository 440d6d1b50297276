/*
 * Works out where a picture sits from the terminal's size alone. Both layouts return a default
 * PictureLayout, whose fits is false, below their minimum, and pass the chosen size to one
 * centring helper otherwise.
 */
#include "frontends/terminal/picture_layout.hpp"

#include <algorithm>

#include "platform/video/text_screen.hpp"

namespace terminal {

namespace {

PictureLayout centred(int term_cols, int term_rows, int cols, int rows) {
    PictureLayout l;
    l.fits = true;
    l.cols = cols;
    l.rows = rows;
    // An odd spare cell goes to the right or the bottom: 81 columns give left = 0.
    l.left = (term_cols - cols) / 2;
    l.top = (term_rows - rows) / 2;
    return l;
}

}  // namespace

std::string too_small_message(int need_cols, int need_rows) {
    return "Terminal too small: needs " + std::to_string(need_cols) + " x " + std::to_string(need_rows);
}

PictureLayout text_layout(int term_cols, int term_rows) {
    static_assert(min_text_cols == pc::TextScreen::cols && min_text_rows == pc::TextScreen::rows - 1);
    if (term_cols < min_text_cols || term_rows < min_text_rows) return {};
    return centred(term_cols, term_rows, pc::TextScreen::cols, std::min(term_rows, pc::TextScreen::rows));
}

PictureLayout graphics_layout(int term_cols, int term_rows) {
    if (term_cols < min_graphics_cols || term_rows < min_graphics_rows) return {};
    // cols : 2 * rows = 4 : 3, so rows = 3 * cols / 8, rounded to the nearest.
    int cols = term_cols;
    // Adding 4, half the divisor, rounds to the nearest: 80 columns give 244 / 8 = 30 rows.
    int rows = (3 * cols + 4) / 8;
    if (rows > term_rows) {
        rows = term_rows;
        // Too tall, so the height decides: in 80 x 24, rows is 24 and cols is 193 / 3 = 64, which
        // leaves 8 columns on each side.
        cols = std::min(term_cols, (8 * rows + 1) / 3);
    }
    return centred(term_cols, term_rows, cols, rows);
}

}  // namespace terminal
