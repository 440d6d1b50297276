#pragma once
#include <SDL_video.h>

#include <cstdint>

namespace window {

// The refresh period of the display the window is on, in nanoseconds; 0 when
// the display does not say.
std::int64_t display_period_ns(SDL_Window* window);

}  // namespace window
