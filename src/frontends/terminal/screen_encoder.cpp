/*
 * Turns a cell grid into terminal bytes by comparing it with a remembered copy of what the
 * terminal shows. For a cell that differs, the encoder reduces it to the character and colours the
 * terminal would show, moves the cursor there, writes it and updates the copy. Cursor position and
 * colours carry over from one cell to the next and from one frame to the next, so other output to
 * the same terminal must be followed by forget().
 */
#include "frontends/terminal/screen_encoder.hpp"

#include "frontends/terminal/decimal_digits.hpp"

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

}  // namespace

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    char b[4];
    int n;
    if (c < 0x800) {
        b[0] = static_cast<char>(0xC0 | (c >> 6));
        n = 2;
    } else if (c < 0x10000) {
        b[0] = static_cast<char>(0xE0 | (c >> 12));
        b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        n = 3;
    } else {
        b[0] = static_cast<char>(0xF0 | (c >> 18));
        b[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        b[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        n = 4;
    }
    // The last byte has the same form for two, three and four bytes, so it is written once here.
    // U+2588 becomes E2 96 88.
    b[n - 1] = static_cast<char>(0x80 | (c & 0x3F));
    out.append(b, static_cast<std::size_t>(n));
}

// The old copy stays in shown_ but is not compared while valid_ is false. With cursor and colours
// unknown too, the next cell gets an absolute move and both its colours.
void ScreenEncoder::forget() {
    valid_ = false;
    cursor_known_ = false;
    fg_known_ = bg_known_ = false;
}

inline std::uint32_t ScreenEncoder::quantize(std::uint32_t rgb) {
    if (tier_ == ColourTier::direct24) return rgb & 0xFFFFFF;
    // Bit 24 keeps black, whose rgb is 0, from matching a zeroed entry that was never filled.
    const std::uint32_t key = (rgb & 0xFFFFFF) | 0x1000000;
    // The top bits of the 32-bit product pick the slot; two colours that share one simply replace
    // each other.
    const std::uint32_t slot = (key * 2654435761u) >> (32 - cache_bits);
    if (cache_rgb_[slot] != key) {
        cache_rgb_[slot] = key;
        cache_code_[slot] = terminal_colour(tier_, rgb);
    }
    return cache_code_[slot];
}

inline ScreenEncoder::Shown ScreenEncoder::shown_for(const Cell& c) {
    Shown s;
    if (charset_ == Charset::ascii) {
        s.ch = c.ascii >= 0x20 && c.ascii < 0x7F ? static_cast<char32_t>(c.ascii) : U'?';
        s.bg = quantize(c.ascii_blank_in_fg ? c.fg : c.bg);
        if (c.ascii_blank_in_fg) s.ch = U' ';
    } else {
        s.ch = c.ch;
        s.bg = quantize(c.bg);
    }
    // A blank shows no foreground, so blanks that differ only there compare equal and are not sent
    // again.
    s.fg = s.ch == U' ' ? 0 : quantize(c.fg);
    return s;
}

void ScreenEncoder::move_to(int col, int row, std::string& out) {
    if (cursor_known_ && cursor_row_ == row && cursor_col_ == col) return;
    if (cursor_known_ && cursor_row_ == row && cursor_col_ < col) {
        const int gap = col - cursor_col_;
        // ESC, [ and C are three bytes, and a gap of 1 needs no number; a gap of 12 costs five.
        const int cuf_cost = gap == 1 ? 3 : 3 + digits(gap);
        // Writing the cells in between again (they are as shown) is cheaper than a
        // move when they need no colour change.
        const Shown* between = shown_.data() + static_cast<std::size_t>(row) * cols_;
        int rewrite_cost = 0;
        bool can_rewrite = true;
        // Cells of a row are visited left to right, so shown_ is already up to date for those
        // being passed over.
        for (int c = cursor_col_; c < col && can_rewrite; ++c) {
            const Shown& s = between[c];
            can_rewrite = bg_known_ && s.bg == bg_ && (s.ch == U' ' || (fg_known_ && s.fg == fg_));
            rewrite_cost += utf8_length(s.ch);
        }
        if (can_rewrite && rewrite_cost <= cuf_cost) {
            for (int c = cursor_col_; c < col; ++c) append_utf8(out, between[c].ch);
        } else {
            char buf[16];
            char* p = buf;
            *p++ = '\x1b';
            *p++ = '[';
            if (gap != 1) p = put_decimal(p, gap);
            *p++ = 'C';
            out.append(buf, static_cast<std::size_t>(p - buf));
        }
    } else {
        char buf[32];
        char* p = buf;
        *p++ = '\x1b';
        *p++ = '[';
        p = put_decimal(p, row + 1);
        // Without a column the terminal takes the first one.
        if (col != 0) {
            *p++ = ';';
            p = put_decimal(p, col + 1);
        }
        *p++ = 'H';
        out.append(buf, static_cast<std::size_t>(p - buf));
    }
    cursor_known_ = true;
    cursor_row_ = row;
    cursor_col_ = col;
}

void ScreenEncoder::put(const Shown& s, std::string& out) {
    const bool set_bg = !bg_known_ || bg_ != s.bg;
    // A blank leaves the foreground as it was, so fg_ still tells what the terminal has set.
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

void ScreenEncoder::encode(CellGrid& grid, std::string& out) {
    if (grid.cols() != cols_ || grid.rows() != rows_) {
        cols_ = grid.cols();
        rows_ = grid.rows();
        shown_.assign(static_cast<std::size_t>(cols_) * rows_, Shown{});
        forget();
    }
    const CellGrid& cells = grid;
    const ChangedBands& written = grid.written();
    const std::size_t start = out.size();
    for (int r = 0; r < rows_; ++r) {
        // Unless the terminal's contents are unknown, cells not written since the
        // last frame still show what they did.
        const std::uint64_t* bands = valid_ ? written.row(r) : written.all_bands();
        if (!written.any(bands)) continue;
        written.for_each_span(bands, [&](int first, int end) {
            for (int c = first; c < end; ++c) {
                const std::size_t i = static_cast<std::size_t>(r) * cols_ + c;
                const Shown s = shown_for(cells.at(c, r));
                if (valid_ && shown_[i] == s) continue;
                // The frame opens at the first cell that differs, so an unchanged grid adds no
                // bytes.
                if (out.size() == start) out += begin_frame;
                move_to(c, r, out);
                put(s, out);
                shown_[i] = s;
            }
        });
    }
    if (out.size() != start) out += end_frame;
    grid.forget_written();
    valid_ = true;
}

}  // namespace terminal
