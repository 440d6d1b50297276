#pragma once
#include <cstdint>

#include "picture/screen_render.hpp"
#include "platform/machine/machine.hpp"
#include "platform/video/graphics_adapter.hpp"
#include "platform/video/text_screen.hpp"
#include "platform/video/video_mode.hpp"

namespace output {

// What the monitor shows at one moment, copied out of the machine: a quarter of the
// bytes of its picture, which can then be drawn on another thread while the machine
// runs on. Drawn, it is what render_screen draws at that moment.
class ScreenCopy {
public:
    void take(const pc::Machine& m, std::uint64_t refresh);
    void render(picture::Frame& out) const;

private:
    bool graphics_ = false;
    pc::GraphicsAdapter adapter_;
    pc::TextScreen text_;
    pc::VideoMode mode_;
    std::uint64_t refresh_ = 0;
};

}  // namespace output
