#pragma once
#include <cstdint>

namespace web {

// What the page's script does for the host (page/page.js).

// Yields to the browser for `ms` milliseconds, or less when a key arrives. A
// timer, not the display's frames: a page that waits asks the browser for no
// frames, and one whose picture did not change draws none. While the tab is
// hidden the wait lasts until it shows again, so nothing runs. With 0 it is a
// turn for the browser's pending work and events, at once back.
void page_wait(double ms);

// Puts `count` rectangles of a picture of width x height RGBA pixels on the page's
// canvas; each is four ints x, y, w, h.
void page_show_picture(const std::uint32_t* rgba, int width, int height, const int* rects, int count);

}  // namespace web
