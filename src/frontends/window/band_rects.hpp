#pragma once
#include <vector>

#include "frontends/common/changed_bands.hpp"
#include "frontends/window/picture_fit.hpp"

namespace window {

// Rectangles that hold every unit `marks` marks, to send to the display: in each
// band of `band` rows, one for each run of columns its rows mark (runs less than
// `gap` apart joined), from the band's first marked row to its last. Each one sent
// is a request of its own; the display copies the pixels between anyway.
void band_rects(const frontends::ChangedBands& marks, int band, int gap, std::vector<Rect>& out);

}  // namespace window
