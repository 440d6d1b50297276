#include "frontends/terminal/screen_encoder.hpp"

namespace terminal {

namespace {

int utf8_length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

int digits(int v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

void append_int(std::string& out, int v) { out += std::to_string(v); }

}  // namespace

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void ScreenEncoder::forget() {
    valid_ = false;
    cursor_known_ = false;
    fg_known_ = bg_known_ = false;
}

std::uint32_t ScreenEncoder::quantize(std::uint32_t rgb) {
    if (tier_ == ColourTier::direct24) return rgb & 0xFFFFFF;
    const std::uint32_t key = (rgb & 0xFFFFFF) | 0x1000000;
    const std::uint32_t slot = (key * 2654435761u) >> (32 - cache_bits);
    if (cache_rgb_[slot] != key) {
        cache_rgb_[slot] = key;
        cache_code_[slot] = terminal_colour(tier_, rgb);
    }
    return cache_code_[slot];
}

ScreenEncoder::Shown ScreenEncoder::shown_for(const Cell& c) {
    Shown s;
    if (charset_ == Charset::ascii) {
        s.ch = c.ascii >= 0x20 && c.ascii < 0x7F ? static_cast<char32_t>(c.ascii) : U'?';
        s.bg = quantize(c.ascii_blank_in_fg ? c.fg : c.bg);
        if (c.ascii_blank_in_fg) s.ch = U' ';
    } else {
        s.ch = c.ch;
        s.bg = quantize(c.bg);
    }
    s.fg = s.ch == U' ' ? 0 : quantize(c.fg);
    return s;
}

void ScreenEncoder::move_to(int col, int row, const std::vector<Shown>& next, std::string& out) {
    if (cursor_known_ && cursor_row_ == row && cursor_col_ == col) return;
    if (cursor_known_ && cursor_row_ == row && cursor_col_ < col) {
        const int gap = col - cursor_col_;
        const int cuf_cost = gap == 1 ? 3 : 3 + digits(gap);
        // Writing the cells in between again is cheaper than a move when they need
        // no colour change.
        int rewrite_cost = 0;
        bool can_rewrite = true;
        for (int c = cursor_col_; c < col && can_rewrite; ++c) {
            const Shown& s = next[static_cast<std::size_t>(row) * cols_ + c];
            can_rewrite = bg_known_ && s.bg == bg_ && (s.ch == U' ' || (fg_known_ && s.fg == fg_));
            rewrite_cost += utf8_length(s.ch);
        }
        if (can_rewrite && rewrite_cost <= cuf_cost) {
            for (int c = cursor_col_; c < col; ++c)
                append_utf8(out, next[static_cast<std::size_t>(row) * cols_ + c].ch);
        } else {
            out += "\x1b[";
            if (gap != 1) append_int(out, gap);
            out += 'C';
        }
    } else {
        out += "\x1b[";
        append_int(out, row + 1);
        if (col != 0) {
            out += ';';
            append_int(out, col + 1);
        }
        out += 'H';
    }
    cursor_known_ = true;
    cursor_row_ = row;
    cursor_col_ = col;
}

void ScreenEncoder::put(const Shown& s, std::string& out) {
    const bool set_bg = !bg_known_ || bg_ != s.bg;
    const bool set_fg = s.ch != U' ' && (!fg_known_ || fg_ != s.fg);
    append_colours(out, tier_, set_fg, s.fg, set_bg, s.bg);
    if (set_bg) {
        bg_known_ = true;
        bg_ = s.bg;
    }
    if (set_fg) {
        fg_known_ = true;
        fg_ = s.fg;
    }
    append_utf8(out, s.ch);
    ++cursor_col_;
    // Without auto-wrap the cursor sticks at the last column; where exactly it then
    // is differs between terminals.
    if (cursor_col_ >= cols_) cursor_known_ = false;
}

void ScreenEncoder::encode(const CellGrid& grid, std::string& out) {
    if (grid.cols != cols_ || grid.rows != rows_) {
        cols_ = grid.cols;
        rows_ = grid.rows;
        shown_.assign(static_cast<std::size_t>(cols_ > 0 ? cols_ : 0) * (rows_ > 0 ? rows_ : 0), Shown{});
        forget();
    }
    thread_local std::vector<Shown> next;
    next.resize(shown_.size());
    for (std::size_t i = 0; i < next.size(); ++i) next[i] = shown_for(grid.cells[i]);

    const std::size_t start = out.size();
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * cols_ + c;
            if (valid_ && shown_[i] == next[i]) continue;
            if (out.size() == start) out += begin_frame;
            move_to(c, r, next, out);
            put(next[i], out);
        }
    }
    if (out.size() != start) out += end_frame;
    shown_.swap(next);
    valid_ = true;
}

}  // namespace terminal
