#pragma once
#include "platform/library/graphics/drawing_state.hpp"
#include "platform/video/graphics_adapter.hpp"

namespace pc {

// A line from (x1, y1) to (x2, y2), both ends included, clipped to the screen, in the
// current colour, line style and thickness. Returns the pixels written.
long draw_line(GraphicsAdapter& g, const DrawingState& s, int x1, int y1, int x2, int y2);

}  // namespace pc
