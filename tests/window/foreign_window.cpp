// Makes a plain X window as xscreensaver would for a hack, prints its id in hex
// and keeps it open until killed. Usage: foreign_window WIDTH HEIGHT
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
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
