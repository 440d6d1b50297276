#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "frontends/window/late_events.hpp"

namespace window {

namespace {

// Xlib's error handler is one for the whole process.
XErrorHandler handler_before = nullptr;

extern "C" int pass_late_events(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
    return handler_before ? handler_before(d, e) : 0;
}

}  // namespace

void let_late_events_pass() {
    const XErrorHandler before = XSetErrorHandler(pass_late_events);
    if (before != pass_late_events) handler_before = before;
}

}  // namespace window
