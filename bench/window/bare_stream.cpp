// The yardstick for the window's CPU cost: a bare SDL2 program that refills a
// 640 x 480 picture and presents it 60 times a second, either through SDL's
// default renderer (a streaming texture) or through the window surface.
// Usage: bare_stream renderer|surface SECONDS
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool surface_path = argc > 1 && std::strcmp(argv[1], "surface") == 0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_stream: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("bare_stream", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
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
        for (int y = 0; y < 480; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < 640; ++x) row[x] = static_cast<std::uint32_t>((x + n) ^ (y * 3)) * 0x010101u;
        }
        if (surface_path) {
            SDL_UpdateWindowSurface(w);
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
