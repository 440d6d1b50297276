#include "frontends/terminal/sixel_encoder.hpp"

#include <algorithm>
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
            for (int x = from; x < to; ++x) {
                if (old) {
                    // Unchanged pixels a word at a time: most of a box is.
                    while (x + 8 <= to && std::memcmp(row + x, old + x, 8) == 0) x += 8;
                    if (x >= to) break;
                    if (old[x] == row[x]) continue;
                }
                const int c = row[x] & 15;
                if (count[c]++ == 0) {
                    order[n_colours++] = c;
                    lo[c] = hi[c] = x;
                }
                lo[c] = std::min(lo[c], x);
                hi[c] = std::max(hi[c], x);
                sixels_[static_cast<std::size_t>(c) * w + x] |= bit;
            }
        }
        if (n_colours == 0) {
            ++pending_bands;
            continue;
        }
        started = true;
        for (; pending_bands > 0; --pending_bands) body += '-';
        // Where every pixel is set, the band's commonest colour goes first across
        // all of it, and the others over it: the commonest's own pattern, the
        // holes the others leave, is never sent.
        int fill = -1;
        if (!skip) {
            fill = order[0];
            for (int k = 1; k < n_colours; ++k)
                if (count[order[k]] > count[fill]) fill = order[k];
        }
        auto select = [&](int c) {
            body += '#';
            put_int(body, c);
            defined[c] = true;
        };
        bool first = true;
        if (fill >= 0) {
            select(fill);
            put_run(body, static_cast<char>('?' + (1 << rows) - 1), w);
            first = false;
        }
        for (int k = 0; k < n_colours; ++k) {
            const int c = order[k];
            std::uint8_t* s = sixels_.data() + static_cast<std::size_t>(c) * w;
            if (c != fill) {
                if (!first) body += '$';  // back to the band's first column for the next colour
                first = false;
                select(c);
                if (lo[c] > 0) put_run(body, '?', lo[c]);
                for (int x = lo[c]; x <= hi[c];) {
                    int run = 1;
                    while (x + run <= hi[c] && s[x + run] == s[x]) ++run;
                    put_run(body, static_cast<char>('?' + s[x]), run);
                    x += run;
                }
            }
            std::fill(s + lo[c], s + hi[c] + 1, std::uint8_t{0});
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
