// Test helper for X: with SDL's video up as the window front end brings it up,
// sends events to a window that has just gone, over a connection of its own as
// SDL's wake-up does: one refused while SDL runs, one refused as SDL shuts down.
// Prints "survived" and returns 0 unless a refusal ends the process.
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "frontends/window/late_events.hpp"

namespace {

void send_to(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.format = 32;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

}  // namespace

int main() {
    window::let_late_events_pass();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "late_event_probe: %s\n", SDL_GetError());
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, gone);
    XSync(d, False);
    send_to(d, gone);
    XSync(d, False);
    // The refusal read only once SDL has let go of the display.
    send_to(d, gone);
    SDL_Quit();
    XCloseDisplay(d);
    std::puts("survived");
    return 0;
}
