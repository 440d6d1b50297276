// Palette look-up of a whole 640x480 frame to 32-bit colour: render_graphics against
// SDL2's 8-bit to ARGB8888 blit and a plain table loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "picture/screen_render.hpp"
#include "sdl_surfaces.hpp"
#include "segments.hpp"

namespace gfx_bench {

namespace {

// A full screen of random colour numbers, as GraphicsAdapter and as an SDL surface.
struct Picture {
    pc::GraphicsAdapter g;
    SDL_Surface* index8 = make_index8_surface(screen_w, screen_h);
    // Destination of the blit. It holds no picture until SDL_BlitSurface runs, so argb_at is
    // meaningful only after a blit.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, screen_w, screen_h, 32, SDL_PIXELFORMAT_ARGB8888);

    // Writes each random number to both the adapter and the indexed surface, so both conversions
    // start from the same picture. The fixed seed repeats it on every run.
    Picture() {
        pc::VideoMode m;
        m.graphics = true;
        m.width = screen_w;
        m.height = screen_h;
        m.line_mode = 480;
        g.set_mode(m);
        std::mt19937 rng(99);
        for (int y = 0; y < screen_h; ++y)
            for (int x = 0; x < screen_w; ++x) {
                // The remainder keeps numbers in 0..15, the indexes make_index8_surface gives a
                // colour.
                const int c = static_cast<int>(rng() % 16);
                g.framebuffer()[y * screen_w + x] = static_cast<std::uint8_t>(c);
                // SDL may pad its rows, so the offset uses pitch, while the adapter's rows lie
                // screen_w bytes apart.
                static_cast<std::uint8_t*>(index8->pixels)[y * index8->pitch + x] = static_cast<std::uint8_t>(c);
            }
    }
    ~Picture() {
        SDL_FreeSurface(argb);
        SDL_FreeSurface(index8);
    }
    std::uint32_t argb_at(int x, int y) const {
        // The pitch counts bytes but the pointer steps over 4-byte pixels: a pitch of 2560 means
        // 640 pixels a row.
        return static_cast<const std::uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
    }
};

void set_pixel_rate(benchmark::State& state) {
    // Each iteration converts 640 * 480 = 307200 pixels; kIsRate divides the total by the measured
    // time.
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(screen_w) * screen_h * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_Palette_RenderGraphics(benchmark::State& state) {
    Picture p;
    picture::Frame f;
    for (auto _ : state) {
        picture::render_graphics(p.g, f);
        benchmark::DoNotOptimize(f.rgb.data());
        benchmark::ClobberMemory();
    }
    set_pixel_rate(state);
}

void BM_Palette_SdlBlit(benchmark::State& state) {
    Picture p;
    for (auto _ : state) {
        SDL_BlitSurface(p.index8, nullptr, p.argb, nullptr);
        benchmark::ClobberMemory();
    }
    set_pixel_rate(state);
}

// The obvious loop: one table read per pixel.
void BM_Palette_PlainTableLoop(benchmark::State& state) {
    Picture p;
    // Allocated before the timed loop, so only look-ups and stores are measured.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(screen_w) * screen_h);
    for (auto _ : state) {
        const auto table = p.g.colour_table();
        const std::uint8_t* src = p.g.pixels();
        // One running index serves both arrays because neither has gaps between rows.
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = table[src[i]];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    set_pixel_rate(state);
}

BENCHMARK(BM_Palette_RenderGraphics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Palette_SdlBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Palette_PlainTableLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

// Converts one Picture both ways and counts unequal pixels; main runs no benchmark unless this
// returns true.
bool palette_matches_sdl() {
    Picture p;
    picture::Frame f;
    picture::render_graphics(p.g, f);
    SDL_BlitSurface(p.index8, nullptr, p.argb, nullptr);
    long differ = 0;
    // The mask drops the blit's alpha byte before comparing, so 0xFFAA5500 equals an rgb entry of
    // 0x00AA5500.
    for (int y = 0; y < screen_h; ++y)
        for (int x = 0; x < screen_w; ++x)
            if ((p.argb_at(x, y) & 0xFFFFFF) != f.rgb[static_cast<std::size_t>(y) * screen_w + x]) ++differ;
    std::printf("palette: frames %s SDL's blit (%ld pixels differ)\n", differ ? "DIFFER from" : "identical to", differ);
    return differ == 0;
}

}  // namespace gfx_bench
