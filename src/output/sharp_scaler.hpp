#pragma once
#include <vector>

#include "picture/screen_render.hpp"

namespace output {

// The animation's canvas for a first frame: its 4:3 size as the monitor shows it
// (720 x 540 for 720-wide modes, 640 x 480 for the others), as stretch_to_4_3 does.
struct CanvasSize {
    int width = 0;
    int height = 0;
};
CanvasSize canvas_for(const picture::Frame& first);

// Scales frames of any size to the canvas by whole pixels (nearest), so colours stay
// exact and edges sharp. For a frame whose 4:3 size is the canvas this is exactly
// stretch_to_4_3. The column table is kept while the source width stays.
class SharpScaler {
public:
    void scale(const picture::Frame& in, int out_w, int out_h, picture::Frame& out);

private:
    std::vector<int> column_;
    int column_src_ = -1, column_dst_ = -1;
};

}  // namespace output
