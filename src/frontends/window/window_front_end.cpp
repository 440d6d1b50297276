#include "frontends/window/window_front_end.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/picture_fit.hpp"
#include "frontends/window/adopted_window.hpp"
#include "frontends/window/display_named.hpp"
#include "frontends/window/gpu_possible.hpp"
#include "frontends/window/gpu_presenter.hpp"
#include "frontends/window/late_events.hpp"
#include "frontends/window/present_choice.hpp"
#include "frontends/window/surface_presenter.hpp"
#include "frontends/window/video_drivers.hpp"
#include "frontends/window/window_io.hpp"
#include "platform/machine/machine.hpp"

namespace window {

namespace {

bool set_in_environment(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

void set_hints(bool adopting) {
    // Signals are ours: they end the run through the machine, not as SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL would otherwise put the window surface on an OpenGL texture, which costs
    // several times the CPU on a software GL. The environment may still say otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (adopting) SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

// Where libwayland cannot reach a compositor, SDL's probe for one would only fail
// and leave libwayland's complaint on standard error: the other drivers are tried
// in SDL's order, which is all SDL would have got to anyway.
void leave_out_unreachable_wayland() {
    if (wayland_reachable([](const char* name) { return std::getenv(name); })) return;
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) drivers.emplace_back(SDL_GetVideoDriver(i));
    const std::string others = drivers_except(drivers, "wayland");
    if (!others.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

// `opengl`: made for a GL renderer from the start, which SDL would otherwise
// have to make again when the renderer comes.
SDL_Window* open_own_window(bool fullscreen, bool opengl, std::string& error) {
    SDL_DisplayMode desktop{};
    frontends::Size size{640, 480};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) size = frontends::default_window_size({desktop.w, desktop.h});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (opengl) flags |= SDL_WINDOW_OPENGL;
    SDL_Window* w =
        SDL_CreateWindow("Facetraglass", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
    if (!w) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, 160, 120);
    return w;
}

// The screensaver's window: every monitor's area, above every other window, no
// pointer.
SDL_Window* open_saver_window(std::string& error) {
    SDL_Rect all{0, 0, 640, 480};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (i == 0)
            all = r;
        else
            SDL_UnionRect(&all, &r, &all);
    }
    SDL_Window* w = SDL_CreateWindow("Facetraglass", all.x, all.y, all.w, all.h,
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_RaiseWindow(w);
    return w;
}

}  // namespace

bool display_opens(const settings::AllSettings& settings) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    const bool driver_named = set_in_environment("SDL_VIDEODRIVER");
    if (!driver_named && !display_named()) return false;
    set_hints(settings.adopt_window.has_value());
    if (!driver_named) leave_out_unreachable_wayland();
    let_late_events_pass();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver_named && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

std::unique_ptr<frontends::HostIo> open_window(const settings::AllSettings& settings, int& failure_status) {
    failure_status = 2;
    const bool fullscreen = settings.fullscreen;
    const PresentSetting present = settings.present;
    const std::optional<unsigned long> adopt = settings.adopt_window;
    if (!display_opens(settings)) {
        std::fprintf(stderr, "facetraglass: no display: %s\n", SDL_GetError());
        return nullptr;
    }
    std::string error;
    // A renderer is tried on the window itself, so that the GPU path costs one GL
    // start and not two; where it turns out a software one, it is let go again.
    const bool try_gpu = worth_trying_renderer(present, adopt.has_value(), display_may_have_gpu());
    if (adopt && try_gpu) SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
    if (adopt) {
        // Before SDL asks X about it: a wrong id would otherwise end us in Xlib's
        // report, and a window that goes away from now on ends us silently.
        if (!window_exists(*adopt)) {
            std::fprintf(stderr, "facetraglass: XSCREENSAVER_WINDOW: no window 0x%lX on this display\n", *adopt);
            SDL_Quit();
            return nullptr;
        }
        end_silently_on_errors_about(*adopt);
    }
    SDL_Window* w = adopt                   ? adopt_window(*adopt, error)
                    : settings.screen_saver ? open_saver_window(error)
                                            : open_own_window(fullscreen, try_gpu, error);
    if (!w) {
        std::fprintf(stderr, "facetraglass: cannot open a window: %s\n", error.c_str());
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<GpuPresenter> gpu;
    RendererProbe probe;
    if (try_gpu) {
        gpu = GpuPresenter::create(w, error);
        probe = {gpu != nullptr, gpu ? gpu->gl_renderer() : std::string()};
    }
    std::unique_ptr<Presenter> presenter;
    switch (choose_present_path(present, adopt.has_value(), probe)) {
    case PresentPath::gpu: presenter = std::move(gpu); break;
    case PresentPath::surface:
        gpu.reset();  // the renderer goes before the surface is taken
        presenter = std::make_unique<SurfacePresenter>(w);
        break;
    case PresentPath::none:
        std::fprintf(stderr, "facetraglass: FACETRAGLASS_PRESENT=gpu: no accelerated renderer with vsync: %s\n",
                     error.c_str());
        SDL_DestroyWindow(w);
        SDL_Quit();
        return nullptr;
    }
    if (settings.show_fps) presenter->show_frame_rate();
    auto io = std::make_unique<WindowIo>(w, adopt.value_or(0), std::move(presenter), settings.shots_folder);
    if (settings.screen_saver && !adopt) io->end_on_input();
    return io;
}

}  // namespace window
