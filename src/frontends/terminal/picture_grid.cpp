/*
 * Paints a text screen or a graphics picture into a cell grid, placed by a layout worked out from
 * the grid's size on every call. The draw functions clear the grid and paint everything; the
 * update functions skip the clearing and so rely on the margins and, for graphics, the unmarked
 * cells still being right from an earlier draw. An update whose layout does not fit, or whose
 * changes have another size than the picture, falls back to the full draw. Graphics cells stack
 * two blocks, one as foreground and one as background.
 */
#include "frontends/terminal/picture_grid.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "frontends/terminal/ascii_stand_in.hpp"
#include "frontends/terminal/block_highest.hpp"
#include "frontends/terminal/picture_layout.hpp"
#include "platform/video/cp437.hpp"
#include "platform/video/text_screen.hpp"

namespace terminal {

namespace {

bool is_blank_glyph(std::uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// Cells [first, end) of picture row r, from the two block rows it stacks.
void paint_graphics_span(const GraphicsPicture& pic, const BlockCuts& cuts, const PictureLayout& l, int r, int first,
                         int end, CellGrid& grid) {
    // Kept per thread so that a frame's many spans reuse the storage; old contents of `out` do not
    // matter, as each cell is written again below.
    thread_local std::vector<std::uint8_t> halves;
    thread_local std::vector<Cell> out;
    const int n = end - first;
    halves.resize(2 * static_cast<std::size_t>(n));
    out.resize(static_cast<std::size_t>(n));
    std::uint8_t* upper = halves.data();
    std::uint8_t* lower = upper + n;
    block_row_highest(pic.pixels, cuts, 2 * r, first, end, upper);
    block_row_highest(pic.pixels, cuts, 2 * r + 1, first, end, lower);
    for (int i = 0; i < n; ++i) {
        const int u = upper[i] & 15, d = lower[i] & 15;
        Cell cell;
        cell.bg = pic.colours[d];
        // Compared as RGB, so two numbers that show alike give one plain cell. With u = 12 and d =
        // 4 in different colours, the half block is drawn in colour 12 over colour 4, and
        // ascii_blank_in_fg is true.
        if (pic.colours[u] == cell.bg) {
            cell.fg = cell.bg;
        } else {
            cell.ch = upper_half_block;
            cell.fg = pic.colours[u];
            // One colour for both halves on an ASCII terminal: the higher number, as within a block.
            cell.ascii_blank_in_fg = u > d;
        }
        out[i] = cell;
    }
    // Most cells of a changed block row are as they were: the encoder need not look at those.
    grid.set(l.top + r, l.left + first, out.data(), n);
}

// Each picture row whose pixels `changes` marks, in the spans it marks; every
// cell when `changes` is null.
void paint_graphics(const GraphicsPicture& pic, const PictureLayout& l, const ChangedBands* changes, CellGrid& grid) {
    if (pic.width <= 0 || pic.height <= 0) return;
    const BlockCuts& cuts = BlockCuts::of(pic.width, pic.height, l.cols, 2 * l.rows);
    thread_local std::vector<std::uint64_t> bands;
    for (int r = 0; r < l.rows; ++r) {
        if (!changes) {
            paint_graphics_span(pic, cuts, l, r, 0, l.cols, grid);
            continue;
        }
        const int words = changes->words();
        bands.assign(static_cast<std::size_t>(words), 0);
        // One mask gathers the pixel rows of both blocks, so a change in either half repaints the
        // whole cell.
        for (int y = cuts.y_start[2 * r]; y < cuts.y_end[2 * r + 1]; ++y) {
            const std::uint64_t* row = changes->row(y);
            for (int i = 0; i < words; ++i) bands[static_cast<std::size_t>(i)] |= row[i];
        }
        if (!changes->any(bands.data())) continue;
        int done = 0;  // neighbouring runs may share a block
        changes->for_each_span(bands.data(), [&](int p0, int p1) {
            int first = 0, end = 0;
            // A run of changed pixels widens to the blocks that read them. If one run painted up
            // to cell 5 and the next yields 4 to 8, it starts at 5; this counts on runs coming
            // left to right.
            cuts.blocks_reading(p0, p1, first, end);
            first = std::max(first, done);
            if (first >= end) return;
            paint_graphics_span(pic, cuts, l, r, first, end, grid);
            done = end;
        });
    }
}

void paint_text(const TextPicture& pic, const PictureLayout& l, CellGrid& grid) {
    Cell out[pc::TextScreen::cols];
    for (int r = 0; r < l.rows; ++r) {
        for (int c = 0; c < pc::TextScreen::cols; ++c) {
            // A row is 160 bytes, 80 pairs of character and attribute, so cell 2 of row 1 is at
            // 164 and 165.
            const std::uint8_t ch = pic.memory[r * 160 + c * 2];
            const std::uint8_t attr = pic.memory[r * 160 + c * 2 + 1];
            Cell cell;
            // Bit 7 is blinking, not a brighter background: 0x9E gives background 1, foreground 14
            // and blinking.
            cell.bg = pic.colours[(attr >> 4) & 7];
            cell.fg = pic.colours[attr & 15];
            // In the off phase of a blinking cell the glyph is drawn in the background colour.
            const bool hidden = (attr & 0x80) && !pic.blink_on;
            if (!hidden && !is_blank_glyph(ch)) {
                cell.ch = pc::cp437_to_unicode(ch);
                cell.ascii = cp437_to_ascii(ch);
            }
            // The cursor is drawn in the cell's foreground colour; a glyph under it stays readable.
            if (pic.cursor_on && r == pic.cursor_row && c == pic.cursor_col && cell.ch == U' ') {
                cell.ch = cursor_glyph;
                cell.ascii = cursor_ascii;
            }
            out[c] = cell;
        }
        grid.set(l.top + r, l.left, out, pc::TextScreen::cols);
    }
}

}  // namespace

void draw_too_small(CellGrid& grid, int need_cols, int need_rows) {
    grid.clear();
    if (grid.rows() <= 0 || grid.cols() <= 0) return;
    const std::string message = too_small_message(need_cols, need_rows);
    const int len = static_cast<int>(message.size());
    // A grid narrower than the message shows its beginning from column 0; 30 characters in 40
    // columns start at 5.
    const int shown = std::min(len, grid.cols());
    const int left = (grid.cols() - shown) / 2;
    const int row = grid.rows() / 2;
    for (int i = 0; i < shown; ++i) {
        Cell& c = grid.at(left + i, row);
        c.ch = static_cast<unsigned char>(message[static_cast<std::size_t>(i)]);
        c.ascii = message[static_cast<std::size_t>(i)];
        c.fg = 0xAAAAAA;
        c.bg = 0;
    }
}

void draw_text_picture(const TextPicture& pic, CellGrid& grid) {
    const PictureLayout l = text_layout(grid.cols(), grid.rows());
    if (!l.fits) {
        draw_too_small(grid, min_text_cols, min_text_rows);
        return;
    }
    grid.clear();
    paint_text(pic, l, grid);
}

void update_text_picture(const TextPicture& pic, CellGrid& grid) {
    const PictureLayout l = text_layout(grid.cols(), grid.rows());
    // Nothing of the screen can be painted here, so the full draw replaces the grid's contents
    // with the message.
    if (!l.fits) {
        draw_text_picture(pic, grid);
        return;
    }
    paint_text(pic, l, grid);
}

void draw_graphics_picture(const GraphicsPicture& pic, CellGrid& grid) {
    const PictureLayout l = graphics_layout(grid.cols(), grid.rows());
    if (!l.fits) {
        draw_too_small(grid, min_graphics_cols, min_graphics_rows);
        return;
    }
    grid.clear();
    paint_graphics(pic, l, nullptr, grid);
}

void update_graphics_picture(const GraphicsPicture& pic, const ChangedBands& changes, CellGrid& grid) {
    const PictureLayout l = graphics_layout(grid.cols(), grid.rows());
    // Marks taken at another picture size would point at the wrong pixels, so everything is drawn
    // anew.
    if (!l.fits || changes.width() != pic.width || changes.height() != pic.height) {
        draw_graphics_picture(pic, grid);
        return;
    }
    paint_graphics(pic, l, &changes, grid);
}

}  // namespace terminal
