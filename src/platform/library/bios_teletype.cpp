// What BIOS teletype output does to a graphics screen: characters in the BIOS's own
// font, cell by cell, and the picture scrolled up when the cursor passes the last row.
#include "platform/library/bios_teletype.hpp"

#include <algorithm>
#include <cstring>

#include "platform/video/fonts/fonts.hpp"

namespace pc {

namespace {
const std::uint8_t* font_for(int height) {
    if (height >= 16) return font8x16;
    if (height >= 14) return font8x14;
    return font8x8;
}
}  // namespace

int bios_font_height(const GraphicsAdapter& g) {
    // The BIOS picks its graphics font by line count: 8 x 8 at 200 lines, 8 x 14 at
    // 350 and 8 x 16 at 480.
    if (g.height() >= 480) return 16;
    if (g.height() >= 350) return 14;
    return 8;
}

void put_bios_char(GraphicsAdapter& g, int col, int row, unsigned char ch, int color) {
    const int h = bios_font_height(g);
    const std::uint8_t* glyph = font_for(h) + static_cast<std::size_t>(ch) * h;
    const int x0 = col * 8, y0 = row * h;
    if (x0 < 0 || y0 < 0 || x0 + 8 > g.width() || y0 + h > g.height()) return;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = g.framebuffer() + static_cast<std::size_t>(y0 + y) * g.width() + x0;
        for (int x = 0; x < 8; ++x) p[x] = (glyph[y] & (0x80 >> x)) ? static_cast<std::uint8_t>(color & 15) : 0;
    }
    g.wrote({x0, y0, x0 + 7, y0 + h - 1});
}

void scroll_bios_rows(GraphicsAdapter& g) {
    const int h = bios_font_height(g);
    const std::size_t row_bytes = static_cast<std::size_t>(g.width()) * h;
    const std::size_t size = static_cast<std::size_t>(g.width()) * g.height();
    if (size < row_bytes) return;
    std::uint8_t* fb = g.framebuffer();
    std::memmove(fb, fb + row_bytes, size - row_bytes);
    std::fill(fb + size - row_bytes, fb + size, std::uint8_t{0});
    g.wrote({0, 0, g.width() - 1, g.height() - 1});
}

}  // namespace pc
