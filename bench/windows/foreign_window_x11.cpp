/*
 * Maps a bare X11 window over a connection of its own and returns its id cast to a pointer.
 */
#include <X11/Xlib.h>

#include <cstdint>

#include "foreign_window.hpp"

void* make_foreign_window(int width, int height) {
    // The connection stays open for the window to stay.
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 0, 0, 0);
    XStoreName(d, w, "bare_sdl_blits");
    XMapWindow(d, w);
    // Xlib buffers requests; this round trip has the server create the window before another
    // connection uses its id.
    XSync(d, False);
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(w));
}
