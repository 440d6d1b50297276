/*
 * Plays back the bytes a pixel picture sends and keeps the pixels they leave, so that tests can
 * compare them with the expected screen. feed runs read over the bytes, which hands sixel bodies
 * to image and kitty bodies to kitty, and then repaint composes the result. Sixels and clears
 * change text_layer_, kitty images stay in a list, and pixels_ is that layer with the placed
 * images on top, current once feed returns. The cursor cell anchors both kinds of image. Each
 * escape sequence must arrive whole in one feed, but a kitty image may span several.
 */
#include "pixel_terminal_model.hpp"

#include <zlib.h>

#include <algorithm>
#include <map>

namespace terminal_test {

namespace {

// Rounds to the nearest channel value and caps at 100 percent: 50 gives 12800 / 100 = 128, and 100
// gives 255.
int channel_of_percent(int p) { return (std::min(p, 100) * 255 + 50) / 100; }

// An empty field counts as 0 and the result has at least one entry, so callers may read p[0]
// unchecked: "" gives {0} and "5;" gives {5, 0}. Other characters are skipped, so "?2026" gives
// {2026}.
std::vector<int> numbers(std::string_view s) {
    std::vector<int> v;
    int cur = -1;
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            cur = (cur < 0 ? 0 : cur * 10) + (c - '0');
        } else if (c == ';') {
            v.push_back(cur < 0 ? 0 : cur);
            cur = -1;
        }
    }
    v.push_back(cur < 0 ? 0 : cur);
    return v;
}

}  // namespace

// What a colour becomes after a trip through sixel's whole percentages. The loss is real: channel
// 85 becomes 33 percent, which comes back as 84, so expected pixels need the same trip.
std::uint32_t through_percent(std::uint32_t rgb) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const int p = static_cast<int>((((rgb >> shift) & 0xFF) * 100 + 127) / 255);
        out |= static_cast<std::uint32_t>(channel_of_percent(p)) << shift;
    }
    return out;
}

// Starts white, so that a spot the picture should have blackened but did not shows up. Members
// initialise in declaration order, so the sizes must be declared before pixels_, and pixels_
// before text_layer_, which copies it.
PixelTerminalModel::PixelTerminalModel(int cols, int rows, int cell_w, int cell_h)
    : width_(cols * cell_w),
      height_(rows * cell_h),
      cell_w_(cell_w),
      cell_h_(cell_h),
      rows_(rows),
      pixels_(static_cast<std::size_t>(width_) * height_, 0xFFFFFF),
      text_layer_(pixels_) {}

namespace {

// Splits "a=T,f=24" into a map. A part without '=' is dropped, and a repeated key keeps its last
// value.
std::map<std::string, std::string> keys_of(std::string_view s) {
    std::map<std::string, std::string> m;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t comma = s.find(',', i);
        if (comma == std::string_view::npos) comma = s.size();
        const std::string_view kv = s.substr(i, comma - i);
        const std::size_t eq = kv.find('=');
        if (eq != std::string_view::npos) m[std::string(kv.substr(0, eq))] = std::string(kv.substr(eq + 1));
        i = comma + 1;
    }
    return m;
}

// Old bits are never masked from v; they shift out at the top, and the cast keeps the eight
// wanted. "TW" is 19 and 22, so v is 1238, and 1238 >> 4 gives 77, 'M'. Leftover bits are dropped.
std::vector<std::uint8_t> from_base64(std::string_view s, bool& bad) {
    std::vector<std::uint8_t> out;
    std::uint32_t v = 0;
    int bits = 0;
    for (const char c : s) {
        int d;
        if (c >= 'A' && c <= 'Z')
            d = c - 'A';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            d = c - '0' + 52;
        else if (c == '+')
            d = 62;
        else if (c == '/')
            d = 63;
        else if (c == '=')
            break;
        else {
            bad = true;
            continue;
        }
        v = v << 6 | static_cast<std::uint32_t>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(v >> bits));
        }
    }
    return out;
}

}  // namespace

// Takes one chunk of an image, or a delete. Chunks gather in chunks_ until one comes without m=1;
// the image is then decoded by the first chunk's keys, since that chunk describes the whole.
void PixelTerminalModel::kitty(std::string_view keys, std::string_view payload) {
    const auto k = keys_of(keys);
    const auto get = [&](const char* key, int otherwise) {
        const auto it = k.find(key);
        return it == k.end() ? otherwise : std::stoi(it->second);
    };
    if (chunks_.empty() && k.count("a") && k.at("a") == "d") {
        if (k.count("d") == 0 || k.at("d") != "A") bad = true;
        // Both lists must go together, because kitty_placed_ holds indexes into kitty_.
        kitty_.clear();
        kitty_placed_.clear();
        ++kitty_deletes;
        kitty_kept = 0;
        dirty_ = true;
        return;
    }
    if (chunks_.empty()) first_keys_ = std::string(keys);
    chunks_.append(payload);
    if (get("m", 0) == 1) return;
    const auto f = keys_of(first_keys_);
    const auto first = [&](const char* key, int otherwise) {
        const auto it = f.find(key);
        return it == f.end() ? otherwise : std::stoi(it->second);
    };
    // The image must be sent and shown at once (T), zlib packed (z), leave the cursor alone (C=1)
    // and ask for no replies (q=2). The cursor rule matters here, as row_ and col_ are not moved
    // after an image.
    if (!f.count("a") || f.at("a") != "T" || !f.count("o") || f.at("o") != "z" || first("C", 0) != 1 ||
        first("q", 0) != 2) {
        bad = true;
        why = "kitty keys " + first_keys_;
    }
    const int format = first("f", 32), w = first("s", 0), h = first("v", 0);
    const std::vector<std::uint8_t> packed = from_base64(chunks_, bad);
    // Emptied before the inflate can return early; otherwise the next image would be taken for a
    // further chunk of this one.
    chunks_.clear();
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * (format / 8));
    uLongf size = static_cast<uLongf>(raw.size());
    // size goes in as the room available and comes back as the length written. Too much data makes
    // uncompress fail, and too little is caught by the comparison.
    if (uncompress(raw.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || size != raw.size()) {
        bad = true;
        why = "kitty image does not inflate to its size";
        return;
    }
    KittyImage img{static_cast<std::uint32_t>(first("i", 0)),
                   first("z", 0),
                   col_ * cell_w_ + first("X", 0),
                   row_ * cell_h_ + first("Y", 0),
                   w,
                   h,
                   format == 32,
                   std::move(raw)};
    if (first("X", 0) >= cell_w_ || first("Y", 0) >= cell_h_) {
        bad = true;
        why = "a kitty offset past its cell";
    }
    kitty_.push_back(std::move(img));
    // An index rather than a pointer, since push_back may move the images. A screen clear empties
    // this list but not kitty_, so kitty_kept still counts images no longer shown until a delete.
    kitty_placed_.push_back(kitty_.size() - 1);
    ++kitty_images;
    kitty_kept = kitty_.size();
    dirty_ = true;
}

// Rebuilds everything from the text layer, so a removed image leaves nothing behind.
void PixelTerminalModel::repaint() {
    pixels_ = text_layer_;
    std::vector<const KittyImage*> order;
    for (const std::size_t i : kitty_placed_) order.push_back(&kitty_[i]);
    // Lower z is painted first, then lower id; the stable sort leaves later arrivals on top where
    // both are equal.
    std::stable_sort(order.begin(), order.end(), [](const KittyImage* a, const KittyImage* b) {
        return a->z != b->z ? a->z < b->z : a->id < b->id;
    });
    for (const KittyImage* img : order) {
        const int n = img->alpha ? 4 : 3;
        for (int y = 0; y < img->h; ++y)
            for (int x = 0; x < img->w; ++x) {
                const int px = img->x + x, py = img->y + y;
                if (px >= width_ || py >= height_) continue;
                const std::uint8_t* p = img->pixels.data() + (static_cast<std::size_t>(y) * img->w + x) * n;
                // Alpha is all or nothing: 0 shows what lies below, and any other value paints the
                // full colour.
                if (img->alpha && p[3] == 0) continue;
                pixels_[static_cast<std::size_t>(py) * width_ + px] =
                    static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
            }
    }
}

void PixelTerminalModel::feed(std::string_view b) {
    read(b);
    if (dirty_) repaint();
    dirty_ = false;
}

void PixelTerminalModel::read(std::string_view b) {
    std::size_t i = 0;
    // Keeps the first reason, as later failures often follow from it.
    auto fail = [&](std::string what) {
        bad = true;
        if (why.empty()) why = std::move(what);
    };
    while (i < b.size()) {
        if (b[i] != '\x1b' || i + 1 >= b.size()) {
            fail("a byte outside a sequence");
            ++i;
            continue;
        }
        if (b[i + 1] == '[') {
            // A CSI ends at the first byte from 0x40 to 0x7E. '?' is 0x3F, so it stays in the
            // parameters.
            std::size_t j = i + 2;
            while (j < b.size() && !(b[j] >= 0x40 && b[j] <= 0x7E)) ++j;
            if (j >= b.size()) return fail("a cut CSI");
            const std::string_view params = b.substr(i + 2, j - i - 2);
            const char final = b[j];
            const std::vector<int> p = numbers(params);
            if (final == 'H') {
                // Positions count from 1, and a missing or zero one means 1: "5;10" becomes row 4,
                // column 9.
                row_ = std::max(1, p[0]) - 1;
                col_ = p.size() > 1 ? std::max(1, p[1]) - 1 : 0;
            } else if (final == 'J' && p[0] == 2) {
                // Fills with the background of the last SGR, so black must be set before the
                // clear.
                std::fill(text_layer_.begin(), text_layer_.end(), background_);
                kitty_placed_.clear();
                dirty_ = true;
                ++clears;
            } else if (final == 'm') {
                if (params == "0;40" || params == "0;48;2;0;0;0")
                    background_ = 0;
                else if (params == "0")
                    background_ = 0xFFFFFF;
                else
                    fail("SGR " + std::string(params));
            } else if (final == 'h' || final == 'l') {
                // 2026 is synchronized output; its start and end are accepted and change no
                // pixels.
                if (params != "?2026") fail("mode " + std::string(params));
            } else {
                fail("CSI " + std::string(params) + final);
            }
            i = j + 1;
        } else if (b[i + 1] == '_') {
            const std::size_t end = b.find("\x1b\\", i);
            if (end == std::string_view::npos) return fail("a cut APC");
            const std::string_view body = b.substr(i + 2, end - i - 2);
            const std::size_t semi = body.find(';');
            if (body.empty() || body[0] != 'G') fail("an APC that is no kitty image");
            if (semi == std::string_view::npos)
                kitty(body.substr(1), {});
            else
                kitty(body.substr(1, semi - 1), body.substr(semi + 1));
            i = end + 2;
        } else if (b[i + 1] == 'P') {
            const std::size_t end = b.find("\x1b\\", i);
            if (end == std::string_view::npos) return fail("a cut DCS");
            image(b.substr(i + 2, end - i - 2));
            i = end + 2;
        } else {
            fail("ESC " + std::string(1, b[i + 1]));
            i += 2;
        }
    }
}

// Decodes one sixel image at the cursor. Colour registers start afresh at black for each image, so
// it must define the colours it uses.
void PixelTerminalModel::image(std::string_view body) {
    const std::size_t q = body.find('q');
    if (q == std::string_view::npos) {
        bad = true;
        return;
    }
    const std::vector<int> p = numbers(body.substr(0, q));
    // A second parameter of 1 leaves unset pixels as they were; otherwise the declared area is
    // filled first.
    const bool transparent = p.size() > 1 && p[1] == 1;
    ++images;
    std::uint32_t regs[256] = {};
    int colour = 0, x = 0, band = 0, declared_w = 0, declared_h = 0;
    const int x0 = col_ * cell_w_, y0 = row_ * cell_h_;
    // Feeds the scroll check at the end. With 42 rows of 13 pixels, pixel row 532 lies in cell row
    // 40 and passes, while 533 lies in row 41, the last, and counts as a scroll.
    int lowest = y0;
    bool drawn = false;  // a sixel came
    auto put = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
        text_layer_[static_cast<std::size_t>(py) * width_ + px] = regs[colour & 255];
        lowest = std::max(lowest, py);
    };
    std::size_t i = q + 1;
    auto number = [&] {
        int v = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') v = v * 10 + (body[i++] - '0');
        return v;
    };
    while (i < body.size()) {
        const char c = body[i];
        if (c == '"') {
            ++i;
            std::vector<int> ra;
            for (int k = 0; k < 4; ++k) {
                ra.push_back(number());
                if (i < body.size() && body[i] == ';') ++i;
            }
            declared_w = ra[2];
            declared_h = ra[3];
            if (!transparent) {
                for (int yy = 0; yy < declared_h; ++yy)
                    for (int xx = 0; xx < declared_w; ++xx) put(x0 + xx, y0 + yy);
            }
        } else if (c == '#') {
            ++i;
            colour = number();
            if (i < body.size() && body[i] == ';') {
                ++i;
                // xterm paints a colour defined after the first sixel in the register's old one.
                if (drawn) {
                    bad = true;
                    why = "a colour defined after the first sixel";
                }
                const int kind = number();
                int v[3] = {};
                for (int k = 0; k < 3; ++k) {
                    if (i < body.size() && body[i] == ';') ++i;
                    v[k] = number();
                }
                // Kind 2 is RGB in percentages, the one form the conversion below reads.
                if (kind != 2) bad = true;
                regs[colour & 255] = static_cast<std::uint32_t>(
                    channel_of_percent(v[0]) << 16 | channel_of_percent(v[1]) << 8 | channel_of_percent(v[2]));
            }
        } else if (c == '!') {
            // A repeat: "!5~" paints five columns of six set pixels, because '~' - '?' is 63.
            ++i;
            const int n = number();
            if (i >= body.size()) break;
            const int bits = body[i++] - '?';
            drawn = true;
            for (int k = 0; k < n; ++k, ++x)
                for (int r = 0; r < 6; ++r)
                    if (bits >> r & 1) put(x0 + x, y0 + band * 6 + r);
        } else if (c == '$') {
            // Back to the left edge in the same band, so another colour can be laid over it; '-'
            // also moves six pixel rows down.
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else if (c >= '?' && c <= '~') {
            // The lowest bit is the top pixel of the band: '@' gives 1, which in band 2 paints
            // only row y0 + 12.
            const int bits = c - '?';
            drawn = true;
            for (int r = 0; r < 6; ++r)
                if (bits >> r & 1) put(x0 + x, y0 + band * 6 + r);
            ++x;
            ++i;
        } else {
            bad = true;
            ++i;
        }
    }
    (void)declared_w;
    dirty_ = true;
    // The cursor goes to the row of the image's last pixel line; on the last row that scrolls.
    if (std::max(lowest, y0 + declared_h - 1) / cell_h_ >= rows_ - 1) scrolled = true;
}

}  // namespace terminal_test
