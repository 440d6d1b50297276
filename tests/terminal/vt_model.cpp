/*
 * Replays terminal output into a grid of cells, so that tests can compare what a terminal would
 * show with what was meant. feed walks the bytes: escape sequences move the cursor or go to sgr,
 * which sets the current colours, and characters are stored with those colours at the cursor.
 * Anything not understood sets bad, which stays set and makes shows fail whatever the cells hold.
 * Cursor, colours and counters carry over from one call of feed to the next.
 */
#include "vt_model.hpp"

#include <algorithm>

namespace terminal_test {

VtModel::VtModel(int cols, int rows) : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols) * rows) {}

void VtModel::sgr(const std::vector<int>& p) {
    // Counts sequences and not the codes in them, so a foreground and a background set together
    // cost one.
    ++colour_sets;
    // ANSI order (red bit 0) back to PC order (blue bit 0).
    static constexpr int pc_of_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int v = p[i];
        if (v == 0) {
            fg_ = bg_ = {};
        } else if ((v == 38 || v == 48) && i + 1 < p.size()) {
            // 38 and 48 take their colour from the parameters that follow; i then skips these, or
            // they would be read as codes of their own.
            VtColour& c = v == 38 ? fg_ : bg_;
            if (p[i + 1] == 2 && i + 4 < p.size()) {
                // The parameters 38, 2, 17, 34, 51 give the foreground 0x112233.
                c = {2, static_cast<std::uint32_t>((p[i + 2] << 16) | (p[i + 3] << 8) | p[i + 4])};
                i += 4;
            } else if (p[i + 1] == 5 && i + 2 < p.size()) {
                c = {5, static_cast<std::uint32_t>(p[i + 2])};
                i += 2;
            } else {
                bad = true;
            }
        } else if (v >= 30 && v <= 37) {
            fg_ = {16, static_cast<std::uint32_t>(pc_of_ansi[v - 30])};
        } else if (v >= 90 && v <= 97) {
            // Bright colours are 8 above the plain ones in PC order: 31 is red, number 4, and 91
            // is bright red, number 8 + 4 = 12.
            fg_ = {16, static_cast<std::uint32_t>(8 + pc_of_ansi[v - 90])};
        } else if (v >= 40 && v <= 47) {
            bg_ = {16, static_cast<std::uint32_t>(pc_of_ansi[v - 40])};
        } else if (v >= 100 && v <= 107) {
            bg_ = {16, static_cast<std::uint32_t>(8 + pc_of_ansi[v - 100])};
        } else {
            bad = true;
        }
    }
}

void VtModel::feed(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == 0x1B) {
            // A sequence has to lie whole within one call; one cut off at the end of the string
            // counts as an error and is not kept for the next call.
            if (i + 1 >= s.size() || s[i + 1] != '[') {
                bad = true;
                return;
            }
            std::size_t j = i + 2;
            bool priv = false;
            std::vector<int> params;
            // -1 means that no digit has been seen since the last separator, which tells an empty
            // parameter from a written 0.
            int cur = -1;
            while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7E)) {
                if (s[j] == '?')
                    priv = true;
                else if (s[j] == ';') {
                    // An empty parameter before a semicolon is kept as 0, so that the later ones
                    // hold their places.
                    params.push_back(cur < 0 ? 0 : cur);
                    cur = -1;
                } else if (s[j] >= '0' && s[j] <= '9') {
                    cur = (cur < 0 ? 0 : cur * 10) + (s[j] - '0');
                } else {
                    bad = true;
                }
                ++j;
            }
            if (j >= s.size()) {
                bad = true;
                return;
            }
            if (cur >= 0) params.push_back(cur);
            const char f = s[j];
            if (priv) {
                if (f != 'h' && f != 'l') bad = true;  // only mode switches such as ?2026
            } else if (f == 'H') {
                ++moves;
                // Positions are sent counting from 1, and a missing or zero one means 1:
                // parameters 3 and 5 lead to row 2, column 4 here.
                row_ = (params.size() > 0 && params[0] > 0 ? params[0] : 1) - 1;
                col_ = (params.size() > 1 && params[1] > 0 ? params[1] : 1) - 1;
            } else if (f == 'C') {
                ++moves;
                // A move to the right stops at the last column; without a parameter, or with 0, it
                // goes one column.
                col_ = std::min(cols_ - 1, col_ + (params.empty() || params[0] == 0 ? 1 : params[0]));
            } else if (f == 'm') {
                // A colour sequence without parameters is a reset, the same as a single 0.
                sgr(params.empty() ? std::vector<int>{0} : params);
            } else {
                bad = true;
            }
            i = j + 1;
            continue;
        }
        char32_t u = b;
        int len = 1;
        if (b >= 0xF0) {
            u = b & 0x07;
            len = 4;
        } else if (b >= 0xE0) {
            u = b & 0x0F;
            len = 3;
        } else if (b >= 0xC0) {
            u = b & 0x1F;
            len = 2;
        } else if (b < 0x20 || b >= 0x80) {
            bad = true;
            return;
        }
        // Each further byte adds its low six bits: 0xC3 0xA9 starts as 0x03 and becomes 0xC0 |
        // 0x29 = 0xE9.
        for (int k = 1; k < len; ++k) u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += static_cast<std::size_t>(len);
        // Counted before the range test, so a character sent outside the screen still shows up in
        // the count.
        ++glyphs;
        if (row_ < 0 || row_ >= rows_ || col_ < 0 || col_ >= cols_) {
            bad = true;
            continue;
        }
        VtCell& c = cells_[static_cast<std::size_t>(row_) * cols_ + col_];
        c.ch = u;
        c.fg = fg_;
        c.bg = bg_;
        if (col_ < cols_ - 1) ++col_;  // no auto-wrap: the last column takes the next character again
    }
}

// Pairs the tier's colour number with the kind that sgr records for it, so that equal numbers from
// different tiers do not compare equal.
VtColour sent(terminal::ColourTier tier, std::uint32_t rgb) {
    const std::uint32_t v = terminal::terminal_colour(tier, rgb);
    switch (tier) {
    case terminal::ColourTier::direct24: return {2, v};
    case terminal::ColourTier::palette256: return {5, v};
    case terminal::ColourTier::ansi16: return {16, v};
    }
    return {};
}

namespace {

terminal::Cell as_shown(const terminal::Cell& c, terminal::Charset charset) {
    if (charset == terminal::Charset::utf8) return c;
    terminal::Cell a = c;
    // A stand-in outside printable ASCII comes out as '?'.
    const bool printable = c.ascii >= 0x20 && c.ascii < 0x7F;
    a.ch = c.ascii_blank_in_fg ? U' ' : printable ? static_cast<char32_t>(c.ascii) : U'?';
    // A blank shows no foreground, so a cell that is to appear in its foreground colour has to
    // carry it as the background.
    a.bg = c.ascii_blank_in_fg ? c.fg : c.bg;
    return a;
}

}  // namespace

::testing::AssertionResult shows(const VtModel& vt, const terminal::CellGrid& g, terminal::ColourTier tier,
                                 terminal::Charset charset) {
    if (vt.bad) return ::testing::AssertionFailure() << "the terminal model met bytes it does not understand";
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const terminal::Cell want = as_shown(g.at(c, r), charset);
            const VtCell& got = vt.at(c, r);
            // The foreground is compared under visible characters alone, since the encoder may
            // leave any colour set when it writes a blank.
            if (got.ch != want.ch || !(got.bg == sent(tier, want.bg)) ||
                (want.ch != U' ' && !(got.fg == sent(tier, want.fg))))
                return ::testing::AssertionFailure() << "cell " << c << "," << r << " differs";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace terminal_test
