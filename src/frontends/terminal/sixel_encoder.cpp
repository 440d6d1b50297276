#include "frontends/terminal/sixel_encoder.hpp"

#include <algorithm>
#include <cstring>

namespace terminal {

namespace {

constexpr int colours_count = 16;
constexpr int band_rows = 6;

void put_int(std::string& out, int v) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n) out += digits[--n];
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
    // Which colours are set anywhere; none: no image.
    bool used[colours_count] = {};
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = area.pixels + static_cast<std::ptrdiff_t>(y) * area.stride;
        const std::uint8_t* old = skip ? skip + static_cast<std::ptrdiff_t>(y) * area.stride : nullptr;
        for (int x = 0; x < w; ++x) {
            if (old && old[x] == row[x]) continue;
            used[row[x] & 15] = true;
            any = true;
        }
    }
    if (!any) return;
    out += "\x1bP0;1q\"1;1;";
    put_int(out, std::max(w, box_w));
    out += ';';
    put_int(out, std::max(h, box_h));
    for (int c = 0; c < colours_count; ++c) {
        if (!used[c]) continue;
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
    sixels_.resize(static_cast<std::size_t>(colours_count) * w);
    for (int top = 0; top < h; top += band_rows) {
        std::fill(sixels_.begin(), sixels_.end(), 0);
        bool in_band[colours_count] = {};
        for (int r = 0; r < band_rows && top + r < h; ++r) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(top + r) * area.stride;
            const std::uint8_t* row = area.pixels + at;
            const std::uint8_t* old = skip ? skip + at : nullptr;
            const std::uint8_t bit = static_cast<std::uint8_t>(1 << r);
            for (int x = 0; x < w; ++x) {
                if (old && old[x] == row[x]) continue;
                const int c = row[x] & 15;
                sixels_[static_cast<std::size_t>(c) * w + x] |= bit;
                in_band[c] = true;
            }
        }
        bool first = true;
        for (int c = 0; c < colours_count; ++c) {
            if (!in_band[c]) continue;
            if (!first) out += '$';  // back to the band's first column for the next colour
            first = false;
            out += '#';
            put_int(out, c);
            const std::uint8_t* s = sixels_.data() + static_cast<std::size_t>(c) * w;
            int end = w;
            while (end > 0 && s[end - 1] == 0) --end;  // what is left of a band needs no blanks
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && s[x + run] == s[x]) ++run;
                put_run(out, static_cast<char>('?' + s[x]), run);
                x += run;
            }
        }
        if (top + band_rows < h) out += '-';
    }
    out += "\x1b\\";
}

}  // namespace terminal
