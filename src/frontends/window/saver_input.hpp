#pragma once
#include <optional>

namespace window {

// When a screensaver's run ends, as Windows' savers do: on any key or click, or
// once the mouse has moved more than `slack` pixels either way from where it was
// first seen (a window that appears under the pointer is told where it is first,
// and a table knocked now and then moves the pointer a pixel or two).
class SaverInput {
public:
    static constexpr int slack = 4;

    // Whether the pointer, now at (x, y), has moved far enough.
    bool ends_at(int x, int y);

private:
    std::optional<int> first_x_, first_y_;
};

}  // namespace window
