// Test helper for X. "foreign_window WIDTH HEIGHT" makes a plain window as
// xscreensaver does for a hack, prints its id in hex and keeps it open until
// killed. "foreign_window --close ID" asks window ID to close, as a window
// manager's close button does.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int ask_to_close(const char* id_text) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const Window win = std::strtoul(id_text, nullptr, 0);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = win;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, win, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--close") == 0) return ask_to_close(argv[2]);
    const int w = argc > 1 ? std::atoi(argv[1]) : 800;
    const int h = argc > 2 ? std::atoi(argv[2]) : 600;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "foreign_window: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(d);
    // A white background, so that an adopter that draws nothing is seen.
    const Window win = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(w),
                                           static_cast<unsigned>(h), 0, BlackPixel(d, screen), WhitePixel(d, screen));
    XStoreName(d, win, "foreign");
    XSelectInput(d, win, ExposureMask);
    XMapWindow(d, win);
    XSync(d, False);
    std::printf("0x%lX\n", static_cast<unsigned long>(win));
    std::fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
    }
}
