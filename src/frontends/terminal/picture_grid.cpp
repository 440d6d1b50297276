#include "frontends/terminal/picture_grid.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "frontends/terminal/ascii_stand_in.hpp"
#include "frontends/terminal/picture_layout.hpp"
#include "platform/video/cp437.hpp"
#include "platform/video/text_screen.hpp"

namespace terminal {

namespace {

bool is_blank_glyph(std::uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// dst[i] = max(dst[i], src[i]), sixteen bytes at a time: this runs over every
// changed pixel of every frame.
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

// A picture of width x height pixels cut into out_w x out_h blocks: block i of a
// row reads pixels [x_start[i], x_end[i]), at least one, and likewise down.
struct BlockCuts {
    int width = -1, height = -1, out_w = -1, out_h = -1;
    std::vector<int> x_start, x_end, y_start, y_end;

    static void cut(int n, int k, std::vector<int>& start, std::vector<int>& end) {
        start.resize(static_cast<std::size_t>(k) + 1);
        end.resize(static_cast<std::size_t>(k));
        for (int i = 0; i <= k; ++i) start[i] = static_cast<int>(static_cast<long long>(i) * n / k);
        for (int i = 0; i < k; ++i) end[i] = std::max(start[i] + 1, start[i + 1]);
    }
    // Made again only when the sizes change, which is seldom.
    static const BlockCuts& of(int width, int height, int out_w, int out_h) {
        thread_local BlockCuts c;
        if (c.width != width || c.height != height || c.out_w != out_w || c.out_h != out_h) {
            c.width = width;
            c.height = height;
            c.out_w = out_w;
            c.out_h = out_h;
            cut(width, out_w, c.x_start, c.x_end);
            cut(height, out_h, c.y_start, c.y_end);
        }
        return c;
    }
    // The blocks of a row that read any of pixels [p0, p1).
    void blocks_reading(int p0, int p1, int& first, int& end) const {
        first = static_cast<int>(std::upper_bound(x_end.begin(), x_end.end(), p0) - x_end.begin());
        end = static_cast<int>(std::lower_bound(x_start.begin(), x_start.begin() + out_w, p1) - x_start.begin());
    }
};

// The highest colour number of blocks [first, end) of block row `by` into out.
void block_row_highest(const std::uint8_t* pixels, const BlockCuts& cuts, int by, int first, int end,
                       std::uint8_t* out) {
    thread_local std::vector<std::uint8_t> column_max;
    const int w = cuts.width;
    const int x0 = cuts.x_start[first], x1 = cuts.x_end[end - 1];
    column_max.resize(static_cast<std::size_t>(w));
    std::uint8_t* cm = column_max.data();
    const int y0 = cuts.y_start[by], y1 = cuts.y_end[by];
    std::memcpy(cm + x0, pixels + static_cast<std::size_t>(y0) * w + x0, static_cast<std::size_t>(x1 - x0));
    for (int y = y0 + 1; y < y1; ++y) max_into(cm + x0, pixels + static_cast<std::size_t>(y) * w + x0, x1 - x0);
    for (int bx = first; bx < end; ++bx) {
        std::uint8_t m = 0;
        for (int x = cuts.x_start[bx]; x < cuts.x_end[bx]; ++x) m = std::max(m, cm[x]);
        out[bx - first] = m;
    }
}

// Cells [first, end) of picture row r, from the two block rows it stacks.
void paint_graphics_span(const GraphicsPicture& pic, const BlockCuts& cuts, const PictureLayout& l, int r, int first,
                         int end, CellGrid& grid) {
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
        for (int y = cuts.y_start[2 * r]; y < cuts.y_end[2 * r + 1]; ++y) {
            const std::uint64_t* row = changes->row(y);
            for (int i = 0; i < words; ++i) bands[static_cast<std::size_t>(i)] |= row[i];
        }
        if (!changes->any(bands.data())) continue;
        int done = 0;  // neighbouring runs may share a block
        changes->for_each_span(bands.data(), [&](int p0, int p1) {
            int first = 0, end = 0;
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
            const std::uint8_t ch = pic.memory[r * 160 + c * 2];
            const std::uint8_t attr = pic.memory[r * 160 + c * 2 + 1];
            Cell cell;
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
    if (!l.fits) {
        draw_text_picture(pic, grid);
        return;
    }
    paint_text(pic, l, grid);
}

void downsample_highest(const std::uint8_t* pixels, int width, int height, int out_w, int out_h,
                        std::vector<std::uint8_t>& out) {
    out.assign(static_cast<std::size_t>(out_w > 0 ? out_w : 0) * (out_h > 0 ? out_h : 0), 0);
    if (width <= 0 || height <= 0 || out_w <= 0 || out_h <= 0) return;
    const BlockCuts& cuts = BlockCuts::of(width, height, out_w, out_h);
    for (int by = 0; by < out_h; ++by)
        block_row_highest(pixels, cuts, by, 0, out_w, out.data() + static_cast<std::size_t>(by) * out_w);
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
    if (!l.fits || changes.width() != pic.width || changes.height() != pic.height) {
        draw_graphics_picture(pic, grid);
        return;
    }
    paint_graphics(pic, l, &changes, grid);
}

}  // namespace terminal
