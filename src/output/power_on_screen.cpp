/*
 * Keeps a copy of the mode generation, cursor and text memory from construction, and compares a
 * later machine state with it.
 */
#include "output/power_on_screen.hpp"

#include <algorithm>

namespace output {

PowerOnScreen::PowerOnScreen(const pc::Machine& m)
    : mode_generation_(m.mode_generation()), cursor_row_(m.text().cursor_row), cursor_col_(m.text().cursor_col) {
    std::copy_n(m.text().memory(), text_.size(), text_.begin());
}

// Text changed and put back between two calls goes unnoticed.
bool PowerOnScreen::changed_in(const pc::Machine& m) const {
    return m.mode_generation() != mode_generation_ || m.text().cursor_row != cursor_row_ ||
           m.text().cursor_col != cursor_col_ || !std::equal(text_.begin(), text_.end(), m.text().memory());
}

}  // namespace output
