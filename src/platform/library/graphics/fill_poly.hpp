#pragma once
#include "platform/library/graphics/drawing_state.hpp"
#include "platform/video/graphics_adapter.hpp"

namespace pc {

// A polygon of n points (x, y pairs), its interior filled with the fill style and its
// outline drawn over it with the line settings; the last point joins the first.
// Returns the pixels written, outline pixels counted again where they cover the fill.
long fill_poly(GraphicsAdapter& g, const DrawingState& s, int n, const int* xy);

}  // namespace pc
