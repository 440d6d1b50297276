/*
 * Asks the X server, over a short connection of its own, whether it offers at least one of three
 * extensions that direct rendering goes through.
 */
#include "frontends/window/gpu_possible.hpp"

#include <SDL_video.h>
#include <X11/Xlib.h>

#include <cstring>
#include <initializer_list>

namespace window {

bool display_may_have_gpu() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The name is null while no video driver is running, which also answers true.
    if (!driver || std::strcmp(driver, "x11") != 0) return true;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return true;  // SDL reached it some other way: let the renderer answer
    bool found = false;
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(d, ext, &opcode, &event, &error)) found = true;
    }
    XCloseDisplay(d);
    return found;
}

}  // namespace window
