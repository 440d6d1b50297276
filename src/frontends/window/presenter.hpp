#pragma once
#include <cstdint>

namespace pc {
class Machine;
}

namespace window {

// Puts the machine's picture into the window: 4:3, sharp bilinear, letterboxed
// in black, presented only when it may have changed.
class Presenter {
public:
    virtual ~Presenter() = default;

    // The window's size in pixels may have changed (a resize, fullscreen).
    virtual void resized() = 0;
    // The window was uncovered or shown again: draw all of it at the next frame.
    virtual void exposed() = 0;
    // The renderer lost what it kept on the GPU.
    virtual void render_reset() {}
    // Frame `frame_number` is due: show the picture if it may differ from the one shown.
    virtual void show(const pc::Machine& m, std::uint64_t frame_number) = 0;
    // From now on, the frame rate in the bottom-left corner over the picture.
    virtual void show_frame_rate() {}
};

}  // namespace window
