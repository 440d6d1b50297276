/*
 * Turns a window number given as text into an id, and wraps the X window of that id in an SDL
 * window that also hears of its resizes, exposures and destruction.
 */
#include "frontends/window/adopted_window.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace window {

std::optional<unsigned long> parse_window_id(const char* text) {
    if (text == nullptr || *text == '\0') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 0);
    // Base 0 takes both 26 and 0x1A for the same id. strtoull also accepts a minus sign and wraps
    // the value, so "-18446744073709551615" would pass as 1 without the check of the first
    // character.
    if (errno != 0 || end == text || *end != '\0' || v == 0 || v > 0xFFFFFFFFull || text[0] == '-') return std::nullopt;
    return static_cast<unsigned long>(v);
}

SDL_Window* adopt_window(unsigned long id, std::string& error) {
    SDL_Window* w = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id)));
    if (!w) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* d = info.info.x11.display;
        XWindowAttributes a;
        if (XGetWindowAttributes(d, info.info.x11.window, &a)) {
            XSelectInput(d, info.info.x11.window, a.your_event_mask | StructureNotifyMask | ExposureMask);
            XFlush(d);
        }
    }
    return w;
}

}  // namespace window
