#pragma once
#include <array>
#include <cstdint>

#include "frontends/terminal/cell_grid.hpp"
#include "platform/machine/machine.hpp"

namespace terminal {

// Whatever the machine shows at `frame_number` (which sets the blink phases),
// drawn into `grid` at the grid's size. What the grid was drawn from last time
// (grid.drawn_from) lets it convert only what changed since: the changed parts of
// the graphics picture, or the text screen's own cells; new colours, another mode
// or another size draw everything.
void draw_machine(const pc::Machine& m, std::uint64_t frame_number, CellGrid& grid);

// Tells whether the picture may have changed since the last frame that was drawn,
// so that an unchanged screen costs neither drawing nor output.
class PictureWatch {
public:
    // True when something shown differs from the last call that returned true
    // (or when forget() was called); remembers the new state then.
    bool changed(const pc::Machine& m, std::uint64_t frame_number);
    void forget() { valid_ = false; }

private:
    bool valid_ = false;
    bool graphics_ = false;
    std::uint64_t mode_gen_ = 0, pixel_gen_ = 0, colour_gen_ = 0;
    std::array<std::uint8_t, pc::TextScreen::bytes> text_{};
    int cursor_row_ = 0, cursor_col_ = 0;
    bool cursor_on_ = false, blink_on_ = false;
};

// Blink phases of the text screen: cursor 8 frames on, 8 off; blinking
// characters 16 on, 16 off.
constexpr bool cursor_phase_on(std::uint64_t frame) { return frame % 16 < 8; }
constexpr bool blink_phase_on(std::uint64_t frame) { return frame % 32 < 16; }

}  // namespace terminal
