#pragma once
#include "picture/rect.hpp"

namespace frontends {

struct Size {
    int w = 0;
    int h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The largest 4:3 picture that fits in an output of this many pixels, centred;
// the rest is the black letterbox.
picture::Rect letterbox_4_3(Size output);

// The window a desktop of this size opens with: the largest whole multiple of
// 640 x 480 within 80% of it, or a 4:3 fit of that 80% when not even one does.
Size default_window_size(Size desktop);

// The source enlarged by the largest whole factor that fits in `room`, each axis
// on its own, at least once: the sharp stage of sharp bilinear, which the smooth
// stage then takes to the room's size.
Size whole_multiple_fit(Size source, Size room);

}  // namespace frontends
