/*
 * Measures each pointer position against the first one seen, which stays fixed, so slow drift adds
 * up.
 */
#include "frontends/window/saver_input.hpp"

#include <cstdlib>

namespace window {

bool SaverInput::ends_at(int x, int y) {
    if (!first_x_) {
        first_x_ = x;
        first_y_ = y;
        return false;
    }
    return std::abs(x - *first_x_) > slack || std::abs(y - *first_y_) > slack;
}

}  // namespace window
