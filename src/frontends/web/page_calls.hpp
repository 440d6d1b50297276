#pragma once
#include <cstdint>

namespace web {

// What the page's script does for the host (page/page.js).

// Yields to the browser until its next display frame, or sooner when a key
// arrives. While the tab is hidden no frame comes, so nothing runs.
void page_wait();

// Puts `count` rectangles of a picture of width x height RGBA pixels on the page's
// canvas; each is four ints x, y, w, h.
void page_show_picture(const std::uint32_t* rgba, int width, int height, const int* rects, int count);

}  // namespace web
