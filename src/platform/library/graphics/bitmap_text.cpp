// Graphics text in the 8x8 font: only the glyphs' set pixels are drawn, so the
// picture under the text shows between the strokes.
#include "platform/library/graphics/bitmap_text.hpp"

#include <algorithm>
#include <cstring>

#include "platform/video/fonts/fonts.hpp"

namespace pc {

long out_text(GraphicsAdapter& g, const DrawingState& s, int x, int y, const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    const int size = s.text_size();
    const int w = s.text_width(text), h = s.text_height(text);
    const int justify_h = s.justify_horiz(), justify_v = s.justify_vert();
    // The given point is the string's left / centre / right and bottom / centre / top;
    // "right" and "bottom" mean the text ends just before the point.
    const int left = justify_h == 0 ? x : justify_h == 1 ? x - w / 2 : x - w;
    const int top = justify_v == 2 ? y : justify_v == 1 ? y - h / 2 : y - h;

    const int W = g.width(), H = g.height();
    const auto c = static_cast<std::uint8_t>(s.color());
    long written = 0;
    Rect area;
    const int len = static_cast<int>(std::strlen(text));
    for (int i = 0; i < len; ++i) {
        const std::uint8_t* glyph = font8x8 + 8 * static_cast<std::uint8_t>(text[i]);
        const int gx = left + 8 * size * i;
        if (gx >= W) break;
        if (gx + 8 * size <= 0) continue;
        for (int row = 0; row < 8; ++row) {
            const int y0 = std::max(top + row * size, 0), y1 = std::min(top + (row + 1) * size, H);
            if (y0 >= y1 || glyph[row] == 0) continue;
            for (int col = 0; col < 8; ++col) {
                if (!(glyph[row] & (0x80 >> col))) continue;
                const int x0 = std::max(gx + col * size, 0), x1 = std::min(gx + (col + 1) * size, W);
                if (x0 >= x1) continue;
                for (int py = y0; py < y1; ++py)
                    std::memset(g.framebuffer() + static_cast<std::size_t>(py) * W + x0, c,
                                static_cast<std::size_t>(x1 - x0));
                written += static_cast<long>(x1 - x0) * (y1 - y0);
                area = joined(area, {x0, y0, x1 - 1, y1 - 1});
            }
        }
    }
    if (written) g.wrote(area);
    return written;
}

}  // namespace pc
