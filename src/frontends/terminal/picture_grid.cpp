#include "frontends/terminal/picture_grid.hpp"

#include <algorithm>
#include <cstring>

#include "frontends/terminal/ascii_stand_in.hpp"
#include "frontends/terminal/picture_layout.hpp"
#include "platform/video/cp437.hpp"
#include "platform/video/text_screen.hpp"

namespace terminal {

namespace {

bool is_blank_glyph(std::uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// First pixel of block i when n pixels are cut into k blocks.
int block_start(int i, int n, int k) { return static_cast<int>(static_cast<long long>(i) * n / k); }

// dst[i] = max(dst[i], src[i]), sixteen bytes at a time: this runs over every
// pixel of every changed frame.
void max_into(std::uint8_t* dst, const std::uint8_t* src, int n) {
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 a, b;
        std::memcpy(&a, dst + i, 16);
        std::memcpy(&b, src + i, 16);
        a = a > b ? a : b;
        std::memcpy(dst + i, &a, 16);
    }
    for (; i < n; ++i) dst[i] = std::max(dst[i], src[i]);
}

}  // namespace

void draw_too_small(CellGrid& grid, int need_cols, int need_rows) {
    grid.clear();
    if (grid.rows <= 0 || grid.cols <= 0) return;
    const std::string message = too_small_message(need_cols, need_rows);
    const int len = static_cast<int>(message.size());
    const int shown = std::min(len, grid.cols);
    const int left = (grid.cols - shown) / 2;
    const int row = grid.rows / 2;
    for (int i = 0; i < shown; ++i) {
        Cell& c = grid.at(left + i, row);
        c.ch = static_cast<unsigned char>(message[static_cast<std::size_t>(i)]);
        c.ascii = message[static_cast<std::size_t>(i)];
        c.fg = 0xAAAAAA;
        c.bg = 0;
    }
}

void draw_text_picture(const TextPicture& pic, CellGrid& grid) {
    const PictureLayout l = text_layout(grid.cols, grid.rows);
    if (!l.fits) {
        draw_too_small(grid, min_text_cols, min_text_rows);
        return;
    }
    grid.clear();
    for (int r = 0; r < l.rows; ++r) {
        for (int c = 0; c < pc::TextScreen::cols; ++c) {
            const std::uint8_t ch = pic.memory[r * 160 + c * 2];
            const std::uint8_t attr = pic.memory[r * 160 + c * 2 + 1];
            Cell& cell = grid.at(l.left + c, l.top + r);
            cell.bg = pic.colours[(attr >> 4) & 7];
            cell.fg = pic.colours[attr & 15];
            // In the off phase of a blinking cell the glyph is drawn in the background colour.
            const bool hidden = (attr & 0x80) && !pic.blink_on;
            const bool blank = hidden || is_blank_glyph(ch);
            cell.ch = blank ? U' ' : pc::cp437_to_unicode(ch);
            cell.ascii = blank ? ' ' : cp437_to_ascii(ch);
            // The cursor is drawn in the cell's foreground colour; a glyph under it stays readable.
            if (pic.cursor_on && r == pic.cursor_row && c == pic.cursor_col && cell.ch == U' ') {
                cell.ch = cursor_glyph;
                cell.ascii = cursor_ascii;
            }
        }
    }
}

void downsample_highest(const std::uint8_t* pixels, int width, int height, int out_w, int out_h,
                        std::vector<std::uint8_t>& out) {
    out.assign(static_cast<std::size_t>(out_w) * out_h, 0);
    if (width <= 0 || height <= 0 || out_w <= 0 || out_h <= 0) return;
    std::vector<int> x_start(out_w + 1);
    for (int i = 0; i <= out_w; ++i) x_start[i] = block_start(i, width, out_w);
    std::vector<std::uint8_t> column_max(width);
    for (int by = 0; by < out_h; ++by) {
        const int y0 = block_start(by, height, out_h);
        const int y1 = std::max(y0 + 1, block_start(by + 1, height, out_h));
        std::uint8_t* cm = column_max.data();
        std::memcpy(cm, pixels + static_cast<std::size_t>(y0) * width, width);
        for (int y = y0 + 1; y < y1; ++y) max_into(cm, pixels + static_cast<std::size_t>(y) * width, width);
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(by) * out_w;
        for (int bx = 0; bx < out_w; ++bx) {
            const int x0 = x_start[bx];
            const int x1 = std::max(x0 + 1, x_start[bx + 1]);
            std::uint8_t m = 0;
            for (int x = x0; x < x1; ++x) m = std::max(m, column_max[x]);
            dst[bx] = m;
        }
    }
}

void draw_graphics_picture(const GraphicsPicture& pic, CellGrid& grid) {
    const PictureLayout l = graphics_layout(grid.cols, grid.rows);
    if (!l.fits) {
        draw_too_small(grid, min_graphics_cols, min_graphics_rows);
        return;
    }
    grid.clear();
    thread_local std::vector<std::uint8_t> sub;
    downsample_highest(pic.pixels, pic.width, pic.height, l.cols, 2 * l.rows, sub);
    for (int r = 0; r < l.rows; ++r) {
        const std::uint8_t* upper = sub.data() + static_cast<std::size_t>(2 * r) * l.cols;
        const std::uint8_t* lower = upper + l.cols;
        for (int c = 0; c < l.cols; ++c) {
            Cell& cell = grid.at(l.left + c, l.top + r);
            const std::uint32_t top = pic.colours[upper[c] & 15];
            const std::uint32_t bottom = pic.colours[lower[c] & 15];
            cell.bg = bottom;
            if (top == bottom) {
                cell.ch = U' ';
                cell.fg = bottom;
            } else {
                cell.ch = upper_half_block;
                cell.fg = top;
                // One colour for both halves on an ASCII terminal: the higher number, as within a block.
                cell.ascii_blank_in_fg = (upper[c] & 15) > (lower[c] & 15);
            }
        }
    }
}

}  // namespace terminal
