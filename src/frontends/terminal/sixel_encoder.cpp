#include "frontends/terminal/sixel_encoder.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "frontends/terminal/decimal_digits.hpp"

namespace terminal {

namespace {

constexpr int colours_count = 16;
constexpr int band_rows = 6;

void put_int(std::string& out, int v) {
    char digits[12];
    out.append(digits, put_decimal(digits, v));
}

// A channel of 0..255 as sixel's 0..100, rounded.
int percent(std::uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

// `count` of one sixel character, run-length coded where that is shorter.
void put_run(std::string& out, char c, int count) {
    if (count > 3) {
        out += '!';
        put_int(out, count);
        out += c;
    } else {
        out.append(static_cast<std::size_t>(count), c);
    }
}

}  // namespace

void SixelEncoder::encode(const IndexedArea& area, const ColourTable& colours, const std::uint8_t* skip, int box_w,
                          int box_h, std::string& out) {
    const int w = area.width, h = area.height;
    if (w <= 0 || h <= 0) return;
    sixels_.resize(static_cast<std::size_t>(colours_count) * w);
    later_.resize(static_cast<std::size_t>(w));
    bool started = false;  // a band has a pixel set
    // xterm takes colours defined before the first sixel only: the bands are
    // written aside, and the colours they use go first.
    bool defined[colours_count] = {};
    const auto columns = [&](int y) {
        if (!skip || !area.changed_columns) return std::pair<int, int>{0, w};
        const auto [first, end] = area.changed_columns[y];
        return std::pair<int, int>{std::max(0, first - area.column_offset), std::min(w, end - area.column_offset)};
    };
    std::string& body = body_;
    body.clear();
    int pending_bands = 0;  // empty bands not yet ended
    for (int top = 0; top < h; top += band_rows) {
        const int rows = std::min(band_rows, h - top);
        // The band's colours, in the order met, each with its columns and count.
        int order[colours_count], n_colours = 0;
        int lo[colours_count], hi[colours_count], count[colours_count] = {};
        for (int r = 0; r < rows; ++r) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(top + r) * area.stride;
            const std::uint8_t* row = area.pixels + at;
            const std::uint8_t* old = skip ? skip + at : nullptr;
            const std::uint8_t bit = static_cast<std::uint8_t>(1 << r);
            const auto [from, to] = columns(top + r);
            const auto set = [&](int x) {
                const int c = row[x] & 15;
                if (count[c]++ == 0) {
                    order[n_colours++] = c;
                    lo[c] = hi[c] = x;
                }
                lo[c] = std::min(lo[c], x);
                hi[c] = std::max(hi[c], x);
                sixels_[static_cast<std::size_t>(c) * w + x] |= bit;
            };
            int x = from;
            if (old) {
                // Unchanged pixels a word at a time, most of a box is, and of a
                // word that differs only the bytes that do.
                for (; x + 8 <= to; x += 8) {
                    std::uint64_t now = 0, was = 0;
                    std::memcpy(&now, row + x, 8);
                    std::memcpy(&was, old + x, 8);
                    for (std::uint64_t d = now ^ was; d != 0;) {
                        // The word's first byte in memory is its lowest on a little-endian machine.
                        const int shift = std::endian::native == std::endian::little
                                              ? std::countr_zero(d) / 8 * 8
                                              : (63 - std::countl_zero(d)) / 8 * 8;
                        set(x + (std::endian::native == std::endian::little ? shift / 8 : 7 - shift / 8));
                        d &= ~(std::uint64_t{0xFF} << shift);
                    }
                }
            }
            for (; x < to; ++x)
                if (!old || old[x] != row[x]) set(x);
        }
        if (n_colours == 0) {
            ++pending_bands;
            continue;
        }
        started = true;
        for (; pending_bands > 0; --pending_bands) body += '-';
        // Painted commonest first: a colour painted earlier may also set the
        // pixels of those painted after it, which cover them, and so runs
        // longer and fewer sixels; the commonest then runs across the band.
        std::sort(order, order + n_colours, [&](int a, int b) { return count[a] > count[b]; });
        // Of each colour, the pixels of the colours after it, built from the last.
        std::uint8_t* later = later_.data();
        int lo_all = w, hi_all = -1;
        for (int k = 0; k < n_colours; ++k) {
            lo_all = std::min(lo_all, lo[order[k]]);
            hi_all = std::max(hi_all, hi[order[k]]);
        }
        std::fill(later + lo_all, later + hi_all + 1, std::uint8_t{0});
        // Among changes, which are sparse, a colour seldom covers another's: not worth the time.
        const bool absorb = !skip;
        for (int k = n_colours - 1; k >= 0; --k) {
            const int c = order[k];
            std::uint8_t* own = sixels_.data() + static_cast<std::size_t>(c) * w;
            std::string& piece = pieces_[static_cast<std::size_t>(k)];
            piece.clear();
            if (lo[c] > 0) put_run(piece, '?', lo[c]);
            // How far from x a run of v may go: it sets all of the colour's own
            // pixels and none but those that a later colour covers.
            const auto reach = [&](std::uint8_t v, int x) {
                int y = x;
                // Columns where the colour sets nothing, a word at a time: among
                // changes, most of its columns.
                if (v == 0 && !absorb)
                    for (std::uint64_t word = 0; y + 8 <= hi[c] + 1; y += 8) {
                        std::memcpy(&word, own + y, 8);
                        if (word != 0) break;
                    }
                while (y <= hi[c] && (own[y] & ~v) == 0 && (v & ~(own[y] | later[y])) == 0) ++y;
                return y;
            };
            for (int x = lo[c]; x <= hi[c];) {
                const std::uint8_t exact = own[x],
                                   widest = absorb ? static_cast<std::uint8_t>(own[x] | later[x]) : exact;
                const int to_exact = reach(exact, x);
                const int to_widest = widest == exact ? to_exact : reach(widest, x);
                const bool wide = to_widest > to_exact;
                put_run(piece, static_cast<char>('?' + (wide ? widest : exact)), (wide ? to_widest : to_exact) - x);
                x = wide ? to_widest : to_exact;
            }
            if (absorb)
                for (int x = lo[c]; x <= hi[c]; ++x) later[x] |= own[x];
            std::fill(own + lo[c], own + hi[c] + 1, std::uint8_t{0});
        }
        for (int k = 0; k < n_colours; ++k) {
            if (k > 0) body += '$';  // back to the band's first column for the next colour
            const int c = order[k];
            body += '#';
            put_int(body, c);
            defined[c] = true;
            body += pieces_[static_cast<std::size_t>(k)];
        }
        ++pending_bands;
    }
    if (!started) return;
    out += "\x1bP0;1q\"1;1;";
    put_int(out, std::max(w, box_w));
    out += ';';
    put_int(out, std::max(h, box_h));
    for (int c = 0; c < colours_count; ++c) {
        if (!defined[c]) continue;
        const std::uint32_t rgb = colours[static_cast<std::size_t>(c)];
        out += '#';
        put_int(out, c);
        out += ";2;";
        put_int(out, percent((rgb >> 16) & 0xFF));
        out += ';';
        put_int(out, percent((rgb >> 8) & 0xFF));
        out += ';';
        put_int(out, percent(rgb & 0xFF));
    }
    out += body;
    out += "\x1b\\";
}

}  // namespace terminal
