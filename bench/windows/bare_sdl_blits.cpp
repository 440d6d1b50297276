// The floor of the window's CPU through SDL: an SDL window, made by SDL
// (created) or made by the display system and adopted (adopted, as the
// screensaver's preview window is), that does only the display's part of what
// the window does at speed digit 9: as many rectangles a frame written into the
// window surface and sent with SDL_UpdateWindowSurfaceRects (floor_frames), 60
// frames a second, and between frames a wait for events with the time left:
// SDL's own (sdl) or the window's (queue, window::wait_event).
// Usage: bare_sdl_blits created|adopted sdl|queue SECONDS
// Our own main, not SDL2main's.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foreign_window.hpp"
#include "frame_blits.hpp"
#include "frontends/window/event_wait.hpp"

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "created") != 0 && std::strcmp(argv[1], "adopted") != 0) ||
        (std::strcmp(argv[2], "sdl") != 0 && std::strcmp(argv[2], "queue") != 0)) {
        std::fprintf(stderr, "usage: bare_sdl_blits created|adopted sdl|queue SECONDS\n");
        return 2;
    }
    const bool adopted = std::strcmp(argv[1], "adopted") == 0;
    const bool sdl_wait = std::strcmp(argv[2], "sdl") == 0;
    const double seconds = std::atof(argv[3]);
    // As the window sets them: no GL under the surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_blits: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = nullptr;
    if (adopted) {
        if (void* foreign = make_foreign_window(floor_frames::width, floor_frames::height))
            w = SDL_CreateWindowFrom(foreign);
    } else {
        w = SDL_CreateWindow("bare_sdl_blits", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, floor_frames::width,
                             floor_frames::height, 0);
    }
    SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
    if (!s || s->format->BytesPerPixel != 4 || s->w < floor_frames::width || s->h < floor_frames::height) {
        std::fprintf(stderr, "bare_sdl_blits: no 32-bit surface of 640 x 480: %s\n", SDL_GetError());
        return 1;
    }
    auto* const pixels = static_cast<std::uint32_t*>(s->pixels);
    const int pitch = s->pitch / 4;

    const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    const Uint64 end = start + static_cast<Uint64>(seconds * static_cast<double>(freq));
    bool quit = false;
    for (std::uint64_t n = 0; !quit; ++n) {
        SDL_Rect sent[floor_frames::rects_per_frame];
        int i = 0;
        for (const floor_frames::Rect& r : floor_frames::rects_of(n)) {
            floor_frames::fill(pixels, pitch, r, n);
            sent[i++] = {r.x, r.y, r.w, r.h};
        }
        SDL_UpdateWindowSurfaceRects(w, sent, i);
        const Uint64 due = start + (n + 1) * freq / floor_frames::frames_per_second;
        if (due >= end) break;
        for (Uint64 now = SDL_GetPerformanceCounter(); now < due && !quit; now = SDL_GetPerformanceCounter()) {
            const int ms = static_cast<int>((due - now) * 1000 / freq + 1);
            SDL_Event e;
            const bool woke = sdl_wait ? SDL_WaitEventTimeout(&e, ms) != 0 : window::wait_event(e, ms);
            while (woke) {
                if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) quit = true;
                if (SDL_PollEvent(&e) == 0) break;
            }
        }
    }
    if (!adopted) SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
