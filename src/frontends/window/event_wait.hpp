#pragma once
#include <SDL_events.h>

namespace window {

// Waits up to `timeout_ms` for the window's next event and takes it into `e`:
// false when none came, or the wait ended for something SDL makes no event of.
// How it waits is the window system's: SDL's own wait on X11, one wait on the
// thread's message queue on Windows (event_wait_windows.cpp).
bool wait_event(SDL_Event& e, int timeout_ms);

}  // namespace window
