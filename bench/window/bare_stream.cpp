// The yardstick for the window's CPU cost: a bare SDL2 program that refills a
// 640 x 480 picture and presents it 60 times a second, either through SDL's
// default renderer (a streaming texture) or through the window surface; or
// (blocks) a window as large as the screen whose surface gets 100 blocks of
// 64 x 32 pixels written and sent 60 times a second, at places that move: what
// the display path alone costs for as many changed pixels as a thin-line
// picture scaled to a 4K screen has in a frame.
// Usage: bare_stream renderer|surface|blocks SECONDS
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool blocks = argc > 1 && std::strcmp(argv[1], "blocks") == 0;
    const bool surface_path = blocks || (argc > 1 && std::strcmp(argv[1], "surface") == 0);
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_stream: %s\n", SDL_GetError());
        return 1;
    }
    int width = 640, height = 480;
    SDL_DisplayMode desktop;
    if (blocks && SDL_GetDesktopDisplayMode(0, &desktop) == 0) width = desktop.w, height = desktop.h;
    const int at = blocks ? 0 : SDL_WINDOWPOS_CENTERED;
    SDL_Window* w = SDL_CreateWindow("bare_stream", at, at, width, height, blocks ? SDL_WINDOW_BORDERLESS : 0);
    SDL_Renderer* r = nullptr;
    SDL_Texture* t = nullptr;
    if (!surface_path) {
        r = SDL_CreateRenderer(w, -1, 0);
        t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
        SDL_RendererInfo info;
        SDL_GetRendererInfo(r, &info);
        std::fprintf(stderr, "bare_stream: renderer %s\n", info.name);
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 frame = freq / 60;
    for (Uint64 n = 0;; ++n) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) n = ~Uint64{0} - 1;
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / freq >= seconds) break;
        void* pixels = nullptr;
        int pitch = 0;
        SDL_Surface* s = nullptr;
        if (surface_path) {
            s = SDL_GetWindowSurface(w);
            pixels = s->pixels;
            pitch = s->pitch;
        } else {
            SDL_LockTexture(t, nullptr, &pixels, &pitch);
        }
        if (blocks) {
            SDL_Rect sent[100];
            std::uint32_t seed = 7;
            for (SDL_Rect& b : sent) {
                seed = seed * 1103515245u + 12345u;
                const int bx = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(width - 64 - 100));
                const int by = static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(height - 32 - 100));
                b = {bx + static_cast<int>(n % 100), by + static_cast<int>(n * 3 % 100), 64, 32};
                for (int y = b.y; y < b.y + b.h; ++y) {
                    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
                    for (int x = b.x; x < b.x + b.w; ++x) row[x] = static_cast<std::uint32_t>(x + y + n) * 0x010101u;
                }
            }
            SDL_UpdateWindowSurfaceRects(w, sent, 100);
        } else {
            for (int y = 0; y < 480; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
                for (int x = 0; x < 640; ++x) row[x] = static_cast<std::uint32_t>((x + n) ^ (y * 3)) * 0x010101u;
            }
        }
        if (surface_path) {
            if (!blocks) SDL_UpdateWindowSurface(w);
        } else {
            SDL_UnlockTexture(t);
            SDL_RenderCopy(r, t, nullptr, nullptr);
            SDL_RenderPresent(r);
        }
        const Uint64 due = start + (n + 1) * frame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / freq));
    }
    SDL_Quit();
    return 0;
}
