#include <SDL.h>
#include <windows.h>

#include "frontends/window/event_wait.hpp"

namespace window {

// SDL's own wait looks at the message queue, then sets a timer, waits for its
// message and kills it: seven round trips to the window system a frame (under
// wine, each to the wineserver and back), and a timer never fires sooner than
// 10 ms. One wait on the queue itself and a look at it afterwards take three.
// The look comes after every wait, woken or not: under wine a key now and then
// waits where the queue's wait does not see it (windows_window's keys were lost
// without it). What SDL already holds (events it made while the window was
// resized, say) comes first, with no message to wake for.
bool wait_event(SDL_Event& e, int timeout_ms) {
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeout_ms), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return SDL_PollEvent(&e) != 0;
}

}  // namespace window
