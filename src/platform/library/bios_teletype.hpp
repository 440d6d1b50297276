#pragma once
#include "platform/video/graphics_adapter.hpp"

namespace pc {

// BIOS teletype output in a graphics mode, in text cells of the mode's BIOS font.
int bios_font_height(const GraphicsAdapter& g);
// One character cell: the glyph's pixels in `color`, the rest in colour 0.
void put_bios_char(GraphicsAdapter& g, int col, int row, unsigned char ch, int color);
// The whole picture up by one text row; the freed row in colour 0.
void scroll_bios_rows(GraphicsAdapter& g);

}  // namespace pc
