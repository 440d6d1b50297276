#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/terminal/drawn_from.hpp"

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

// What the whole terminal should show, row by row. It records which cells were
// written since the encoder last took the record, so that a frame costs what
// changed in it rather than what the terminal holds.
class CellGrid {
public:
    // Every cell blank on black, all of them changed.
    void resize(int cols, int rows) {
        cols_ = cols > 0 ? cols : 0;
        rows_ = rows > 0 ? rows : 0;
        cells_.assign(static_cast<std::size_t>(cols_) * rows_, Cell{});
        written_.reset(cols_, rows_);
        written_.mark_all();
        drawn_from.picture = DrawnFrom::Picture::none;
    }
    void clear() {
        cells_.assign(cells_.size(), Cell{});
        written_.mark_all();
        drawn_from.picture = DrawnFrom::Picture::none;
    }

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const Cell& at(int col, int row) const { return cells_[static_cast<std::size_t>(row) * cols_ + col]; }
    // Marks the cell as written.
    Cell& at(int col, int row) {
        written_.mark(row, col, col + 1);
        return cells_[static_cast<std::size_t>(row) * cols_ + col];
    }
    // Cells [first, first + n) of a row set to `cells`; only those that differ
    // from what the grid held are marked as written.
    void set(int row, int first, const Cell* cells, int n) {
        Cell* to = cells_.data() + static_cast<std::size_t>(row) * cols_ + first;
        int lo = n, hi = 0;
        for (int i = 0; i < n; ++i) {
            if (to[i] == cells[i]) continue;
            to[i] = cells[i];
            lo = std::min(lo, i);
            hi = i + 1;
        }
        written_.mark(row, first + lo, first + hi);
    }

    // The cells written since forget_written(), by column bands of each row.
    const ChangedBands& written() const { return written_; }
    void forget_written() { written_.clear(); }

    DrawnFrom drawn_from;

private:
    int cols_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;
    ChangedBands written_;
};

// The character of the graphics picture: foreground the upper sub-pixel, background
// the lower.
constexpr char32_t upper_half_block = U'\u2580';

// The text cursor: lines 13 and 14 of a 16-line cell, the lower eighth.
constexpr char32_t cursor_glyph = U'\u2581';
constexpr char cursor_ascii = '_';

}  // namespace terminal
