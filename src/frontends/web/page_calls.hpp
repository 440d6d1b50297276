#pragma once
#include <cstdint>

namespace web {

// What the page's script does for the host (page/page.js).

// Yields to the browser until its next display frame, or sooner when a key
// arrives. While the tab is hidden no frame comes, so nothing runs.
void page_wait();

// Puts rectangle (x, y, w, h) of a picture of width x height RGBA pixels on the
// page's canvas.
void page_show_picture(const std::uint32_t* rgba, int width, int height, int x, int y, int w, int h);

}  // namespace web
