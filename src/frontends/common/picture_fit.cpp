/*
 * Integer arithmetic for fitting pictures: a centred 4:3 area, a first window size that falls back
 * on it for small desktops, and a whole enlargement per axis.
 */
#include "frontends/common/picture_fit.hpp"

#include <algorithm>

namespace frontends {

picture::Rect letterbox_4_3(Size output) {
    if (output.w <= 0 || output.h <= 0) return {};
    picture::Rect r;
    // Cross-multiplied in 64 bits, so large sizes cannot overflow: 1920 x 1080 compares 5760 with
    // 4320, the height binds, and the width is 4321 / 3 = 1440.
    if (static_cast<long long>(output.w) * 3 >= static_cast<long long>(output.h) * 4) {
        r.h = output.h;
        r.w = static_cast<int>((static_cast<long long>(output.h) * 4 + 1) / 3);  // rounded
        r.w = std::min(r.w, output.w);
    } else {
        r.w = output.w;
        r.h = static_cast<int>((static_cast<long long>(output.w) * 3 + 2) / 4);
        r.h = std::min(r.h, output.h);
    }
    r.x = (output.w - r.w) / 2;
    r.y = (output.h - r.h) / 2;
    return r;
}

Size default_window_size(Size desktop) {
    const int room_w = desktop.w * 8 / 10;
    const int room_h = desktop.h * 8 / 10;
    const int k = std::min(room_w / 640, room_h / 480);
    if (k >= 1) return {640 * k, 480 * k};
    const picture::Rect fit = letterbox_4_3({std::max(room_w, 4), std::max(room_h, 3)});
    return {fit.w, fit.h};
}

Size whole_multiple_fit(Size source, Size room) {
    if (source.w <= 0 || source.h <= 0) return {};
    // 320 x 200 in 1000 x 1000 gives factors 3 and 5, so 960 x 1000.
    return {source.w * std::max(1, room.w / source.w), source.h * std::max(1, room.h / source.h)};
}

}  // namespace frontends
