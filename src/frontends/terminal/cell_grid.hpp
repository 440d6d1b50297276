#pragma once
#include <cstdint>
#include <vector>

namespace terminal {

// One terminal cell as we want it shown: a character and its two colours in
// 0x00RRGGBB. A blank (U+0020) shows only its background, so its foreground is
// not compared.
struct Cell {
    char32_t ch = U' ';
    std::uint32_t fg = 0;
    std::uint32_t bg = 0;
    // What an ASCII-only terminal shows instead: a printable ASCII character, and
    // for a picture cell whose upper sub-pixel has the higher colour number, a
    // blank in the foreground colour in place of the background.
    char ascii = ' ';
    bool ascii_blank_in_fg = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// What the whole terminal should show, row by row.
struct CellGrid {
    int cols = 0;
    int rows = 0;
    std::vector<Cell> cells;

    void resize(int c, int r) {
        cols = c;
        rows = r;
        cells.assign(static_cast<std::size_t>(c) * static_cast<std::size_t>(r), Cell{});
    }
    // Every cell blank on black.
    void clear() { cells.assign(cells.size(), Cell{}); }
    Cell& at(int col, int row) { return cells[static_cast<std::size_t>(row) * cols + col]; }
    const Cell& at(int col, int row) const { return cells[static_cast<std::size_t>(row) * cols + col]; }
};

// The character of the graphics picture: foreground the upper sub-pixel, background
// the lower.
constexpr char32_t upper_half_block = U'\u2580';

// The text cursor: lines 13 and 14 of a 16-line cell, the lower eighth.
constexpr char32_t cursor_glyph = U'\u2581';
constexpr char cursor_ascii = '_';

}  // namespace terminal
