// What DOS console output does to a graphics screen: the BIOS writes characters
// in its own font, cell by cell, and scrolls the picture when the cursor passes
// the last row.
#include <algorithm>
#include <cstring>

#include "platform/video/fonts/fonts.hpp"
#include "platform/video/graphics_adapter.hpp"

namespace pc {

namespace {
const std::uint8_t* font_for(int height) {
    if (height >= 16) return font8x16;
    if (height >= 14) return font8x14;
    return font8x8;
}
}  // namespace

int GraphicsAdapter::bios_font_height() const {
    // The BIOS picks its graphics font by line count: 8 x 8 at 200 lines, 8 x 14 at
    // 350 and 8 x 16 at 480.
    if (mode_.height >= 480) return 16;
    if (mode_.height >= 350) return 14;
    return 8;
}

void GraphicsAdapter::put_bios_char(int col, int row, unsigned char ch, int color) {
    const int h = bios_font_height();
    const std::uint8_t* glyph = font_for(h) + static_cast<std::size_t>(ch) * h;
    const int x0 = col * 8, y0 = row * h;
    if (x0 < 0 || y0 < 0 || x0 + 8 > mode_.width || y0 + h > mode_.height) return;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = pixels_.data() + static_cast<std::size_t>(y0 + y) * mode_.width + x0;
        for (int x = 0; x < 8; ++x) p[x] = (glyph[y] & (0x80 >> x)) ? static_cast<std::uint8_t>(color & 15) : 0;
    }
    ++pixel_gen_;
}

void GraphicsAdapter::scroll_bios_rows() {
    const int h = bios_font_height();
    const std::size_t row_bytes = static_cast<std::size_t>(mode_.width) * h;
    if (pixels_.size() < row_bytes) return;
    std::memmove(pixels_.data(), pixels_.data() + row_bytes, pixels_.size() - row_bytes);
    std::fill(pixels_.end() - static_cast<std::ptrdiff_t>(row_bytes), pixels_.end(), std::uint8_t{0});
    ++pixel_gen_;
}

}  // namespace pc
