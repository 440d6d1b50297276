/*
 * Turns the refresh rate, which SDL gives in whole hertz, into a period: 60 gives 16666666.
 */
#include "frontends/window/display_period.hpp"

namespace window {

std::int64_t display_period_ns(SDL_Window* window) {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) return 0;
    return 1'000'000'000 / mode.refresh_rate;
}

}  // namespace window
