#pragma once
#include "platform/library/graphics/drawing_state.hpp"
#include "platform/video/graphics_adapter.hpp"

namespace pc {

// Text in the 8x8 font at the text size, placed about (x, y) by the justification,
// in the current colour. Only the glyphs' set pixels are drawn. Returns the pixels
// written.
long out_text(GraphicsAdapter& g, const DrawingState& s, int x, int y, const char* text);

}  // namespace pc
