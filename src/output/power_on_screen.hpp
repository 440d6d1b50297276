#pragma once
#include <array>
#include <cstdint>

#include "platform/machine/machine.hpp"
#include "platform/video/text_screen.hpp"

namespace output {

// The screen as the machine showed it at power-on, to tell when the program first
// changes it: by setting a mode, or by changing text memory or the cursor.
class PowerOnScreen {
public:
    explicit PowerOnScreen(const pc::Machine& m);
    bool changed_in(const pc::Machine& m) const;

private:
    std::uint64_t mode_generation_;
    std::array<std::uint8_t, pc::TextScreen::bytes> text_;
    int cursor_row_, cursor_col_;
};

}  // namespace output
