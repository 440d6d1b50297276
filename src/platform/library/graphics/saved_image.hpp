#pragma once
#include "platform/video/graphics_adapter.hpp"

namespace pc {

// Saved images of screen rectangles; the buffer layout is ours (saved_image.cpp).
// The bytes a buffer for the rectangle takes; 0xFFFF from 64 KB on.
unsigned image_size(int left, int top, int right, int bottom);
// Saves the rectangle; pixels off the screen are saved as 0. Returns the pixels read.
long get_image(const GraphicsAdapter& g, int left, int top, int right, int bottom, void* buffer);
// Puts a saved image back with its top left at (left, top): op 0 copies, 1 XOR, 2 OR,
// 3 AND, 4 NOT. Returns the pixels written.
long put_image(GraphicsAdapter& g, int left, int top, const void* buffer, int op);

}  // namespace pc
