#include "output/screen_copy.hpp"

namespace output {

void ScreenCopy::take(const pc::Machine& m, std::uint64_t refresh) {
    graphics_ = m.in_graphics();
    if (graphics_) {
        adapter_ = m.graphics();  // the pixels' room is kept from copy to copy
    } else {
        text_ = m.text();
        mode_ = m.video_mode();
        refresh_ = refresh;
    }
}

void ScreenCopy::render(picture::Frame& out) const {
    if (graphics_)
        picture::render_graphics(adapter_, out);
    else
        picture::render_text(text_, mode_, refresh_, out);
}

}  // namespace output
