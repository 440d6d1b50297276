#pragma once

namespace picture {

// A rectangle of a host picture's pixels, by its top left corner and its size, as
// SDL, the browser's canvas and the animation formats take one. The emulated
// screen's own areas are pc::Rect, by their corners, edges included, as the
// graphics library names them.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace picture
