#pragma once
#include <vector>

#include "frontends/common/picture_fit.hpp"

namespace window {

// Rectangles to send to the display for the drawn rectangles `drawn` (in order of
// rows): those starting in one band of `band` rows joined where their columns lie
// less than `gap` apart. Each rectangle sent is a request of its own, and the
// display copies what lies between them anyway; the pixels there are as drawn.
void update_rects(const std::vector<picture::Rect>& drawn, int band, int gap, std::vector<picture::Rect>& out);

}  // namespace window
