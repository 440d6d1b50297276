/*
 * Takes over an X window by its id and notices when it goes. The probe works over its own short
 * connection, with its own error handler in place only for that while. After adoption the loss
 * shows in two ways: as an X error that names the id, which ends the process, or as a
 * DestroyNotify wrapped in an SDL system event.
 */
#include "frontends/window/adopted_window.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <cstdlib>

#include <cstdint>

#include "frontends/common/stop_signals.hpp"

namespace window {

namespace {

// Xlib's error handler is one for the whole process, so these are too.
unsigned long adopted_id = 0;
XErrorHandler handler_before = nullptr;
bool probe_failed = false;

extern "C" int on_x_error(Display* d, XErrorEvent* e) {
    // _Exit runs no exit handlers or static destructors, so no cleanup sends further requests
    // about the window.
    if (adopted_id != 0 && e->resourceid == adopted_id) std::_Exit(window_gone_status);
    return handler_before ? handler_before(d, e) : 0;
}

extern "C" int note_probe_error(Display*, XErrorEvent*) {
    probe_failed = true;
    return 0;
}

}  // namespace

bool window_exists(unsigned long id) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    probe_failed = false;
    const XErrorHandler before = XSetErrorHandler(note_probe_error);
    XWindowAttributes a;
    const bool found = XGetWindowAttributes(d, id, &a) != 0;
    // An error still on its way is delivered here, while note_probe_error is installed, and not to
    // the handler put back next.
    XSync(d, False);
    XSetErrorHandler(before);
    XCloseDisplay(d);
    return found && !probe_failed;
}

void end_silently_on_errors_about(unsigned long id) {
    adopted_id = id;
    const XErrorHandler before = XSetErrorHandler(on_x_error);
    // A second call gets on_x_error itself back; keeping that as the earlier handler would make it
    // call itself without end.
    if (before != on_x_error) handler_before = before;
}

void end_by_signal_now(int sig) { frontends::end_by_signal(sig); }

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
            // XSelectInput replaces this client's whole event mask, so what was already selected
            // is joined in.
            XSelectInput(d, info.info.x11.window, a.your_event_mask | StructureNotifyMask | ExposureMask);
            XFlush(d);
        }
        // SDL keeps DestroyNotify for a window it did not make to itself.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    return w;
}

bool is_destruction_of(const SDL_Event& e, unsigned long id) {
    if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == id;
}

}  // namespace window
