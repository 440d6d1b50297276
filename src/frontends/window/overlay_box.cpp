/*
 * Draws the text into a frame of fixed size, one 8x16 glyph after another, clearing the frame
 * first so that nothing of an earlier line remains.
 */
#include "frontends/window/overlay_box.hpp"

#include <algorithm>

#include "platform/video/fonts/fonts.hpp"

namespace window {

void draw_overlay_box(std::string_view text, picture::Frame& out) {
    out.width = overlay_box_w;
    out.height = overlay_box_h;
    out.rgb.assign(static_cast<std::size_t>(overlay_box_w) * overlay_box_h, 0);
    const std::size_t chars = std::min<std::size_t>(text.size(), FrameRate::max_chars);
    for (std::size_t i = 0; i < chars; ++i) {
        // Glyphs are 16 bytes each, a byte per row with the leftmost pixel in the top bit: 'A'
        // (65) starts at byte 1040.
        const std::uint8_t* glyph = pc::font8x16 + static_cast<unsigned char>(text[i]) * 16;
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < 8; ++col)
                if (glyph[row] & (0x80 >> col))
                    out.rgb[static_cast<std::size_t>(overlay_padding + row) * overlay_box_w + overlay_padding +
                            static_cast<int>(i) * 8 + col] = overlay_ink;
    }
}

}  // namespace window
