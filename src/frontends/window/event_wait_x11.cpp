#include <SDL.h>

#include "frontends/window/event_wait.hpp"

namespace window {

// SDL takes in what has come before it waits, and returns at once with it: a
// look of our own first would only ask the display server once more a frame.
bool wait_event(SDL_Event& e, int timeout_ms) { return SDL_WaitEventTimeout(&e, timeout_ms) != 0; }

}  // namespace window
