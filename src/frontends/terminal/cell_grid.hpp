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

}  // namespace terminal
