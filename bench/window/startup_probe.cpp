// Start-up time of a windowed program: from launch until its window, found by
// name, shows something other than black at its centre.
// Usage: startup_probe WINDOW_NAME PROGRAM [ARGS...]   (prints milliseconds)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// The monotonic clock is not moved by changes to the system time, so the difference of two calls
// is a true interval; a single value means nothing.
double now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Depth-first search that tests a window before its children and wants the exact name. It returns
// 0 when nothing matches or the tree query fails, which lets main simply try again.
Window find_named(Display* d, Window w, const char* name) {
    char* n = nullptr;
    if (XFetchName(d, w, &n) && n) {
        const bool match = std::strcmp(n, name) == 0;
        XFree(n);
        if (match) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find_named(d, kids[i], name);
    if (kids) XFree(kids);
    return found;
}

// Xlib's default handler ends the process on a protocol error. A window can vanish between being
// found and being read, so errors are swallowed and the calls report failure by their results.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe WINDOW_NAME PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    XSetErrorHandler(ignore_errors);
    const double t0 = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        // Reached only if execvp fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    double shown = -1;
    Window w = 0;
    while (now_ms() - t0 < 5000) {
        if (!w) w = find_named(d, DefaultRootWindow(d), argv[1]);
        if (w) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
                // The middle half each way: a 640 x 480 window is read as 320 x 240 from (160,
                // 120).
                XImage* img = XGetImage(d, w, a.width / 4, a.height / 4, a.width / 2, a.height / 2, AllPlanes, ZPixmap);
                bool lit = false;
                if (img) {
                    for (int y = 0; y < img->height && !lit; y += 2)
                        for (int x = 0; x < img->width && !lit; x += 2) lit = (XGetPixel(img, x, y) & 0xFFFFFF) != 0;
                    XDestroyImage(img);
                }
                if (lit) {
                    shown = now_ms() - t0;
                    break;
                }
            }
        }
        usleep(500);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (shown < 0) {
        std::printf("never shown\n");
        return 1;
    }
    std::printf("%.1f\n", shown);
    return 0;
}
