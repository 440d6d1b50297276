// Lines: the graphics library's draw_line against SDL2's software renderer on an 8-bit surface,
// and against a loop that only stores one byte per pixel along the main axis.
//
// The store loop writes as many pixels, but a shallow segment's pixels in one straight row: on
// the whole screen, where every 64-byte line of the framebuffer a walk enters has to come from
// the second-level cache, it enters far fewer of them than the real pixels do. Both benchmarks
// report that count a pixel (`cache_lines`), to read their rates beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/line_raster.hpp"
#include "platform/video/graphics_adapter.hpp"
#include "sdl_surfaces.hpp"
#include "segments.hpp"

namespace gfx_bench {

namespace {

pc::VideoMode vga_640x480() {
    pc::VideoMode m;
    m.graphics = true;
    m.width = screen_w;
    m.height = screen_h;
    m.line_mode = 480;
    return m;
}

void draw_all(pc::GraphicsAdapter& g, pc::DrawingState& state, const std::vector<Segment>& all = segments()) {
    for (const Segment& s : all) {
        state.set_color(s.colour);
        pc::draw_line(g, state, s.x1, s.y1, s.x2, s.y2);
    }
}

struct SdlTarget {
    SDL_Surface* surface = make_index8_surface(screen_w, screen_h);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SdlTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw_all() {
        for (const Segment& s : segments()) {
            set_draw_index(renderer, s.colour);
            SDL_RenderDrawLine(renderer, s.x1, s.y1, s.x2, s.y2);
        }
        SDL_RenderFlush(renderer);
    }
    std::uint8_t at(int x, int y) const {
        return static_cast<const std::uint8_t*>(surface->pixels)[y * surface->pitch + x];
    }
};

void set_pixel_rate(benchmark::State& state) {
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(total_pixels()) * state.iterations(), benchmark::Counter::kIsRate);
}

// How often a walk enters another 64-byte line of the framebuffer, per pixel: `step(at)` gives
// each pixel's offset in turn and returns false after the last.
template <class Step>
long cache_lines_entered(Step step) {
    long entered = 0;
    std::ptrdiff_t at = 0, last = -1;
    while (step(at)) {
        if (at / 64 != last) ++entered;
        last = at / 64;
    }
    return entered;
}

double line_cache_lines_per_pixel(const std::vector<Segment>& all) {
    long entered = 0;
    for (const Segment& s : all) {
        const pc::LineWalk w = pc::clip_line(s.x1, s.y1, s.x2, s.y2, screen_w, screen_h);
        const std::ptrdiff_t sx = w.sx, sy = static_cast<std::ptrdiff_t>(w.sy) * screen_w;
        const std::ptrdiff_t main = w.x_major ? sx : sy, minor = w.x_major ? sy : sx;
        std::ptrdiff_t next = static_cast<std::ptrdiff_t>(w.y) * screen_w + w.x;
        std::int64_t d = w.d;
        int left = w.count;
        entered += cache_lines_entered([&](std::ptrdiff_t& at) {
            if (left-- == 0) return false;
            at = next;
            next += main + (d >= 0 ? minor : 0);
            d += d >= 0 ? w.step : w.keep;
            return true;
        });
    }
    return static_cast<double>(entered) / static_cast<double>(pixels_of(all));
}

double store_loop_cache_lines_per_pixel(const std::vector<Segment>& all) {
    long entered = 0;
    for (const Segment& s : all) {
        const int dx = std::abs(s.x2 - s.x1), dy = std::abs(s.y2 - s.y1);
        const std::ptrdiff_t step = dx >= dy ? (s.x2 >= s.x1 ? 1 : -1) : (s.y2 >= s.y1 ? screen_w : -screen_w);
        std::ptrdiff_t next = static_cast<std::ptrdiff_t>(s.y1) * screen_w + s.x1;
        int left = std::max(dx, dy) + 1;
        entered += cache_lines_entered([&](std::ptrdiff_t& at) {
            if (left-- == 0) return false;
            at = next;
            next += step;
            return true;
        });
    }
    return static_cast<double>(entered) / static_cast<double>(pixels_of(all));
}

void BM_Lines_GraphicsAdapter(benchmark::State& state) {
    pc::GraphicsAdapter g;
    pc::DrawingState settings;
    g.set_mode(vga_640x480());
    for (auto _ : state) {
        draw_all(g, settings);
        benchmark::DoNotOptimize(g.pixels());
        benchmark::ClobberMemory();
    }
    set_pixel_rate(state);
    state.counters["cache_lines"] = line_cache_lines_per_pixel(segments());
}

void BM_Lines_SdlSoftwareRenderer(benchmark::State& state) {
    SdlTarget t;
    for (auto _ : state) {
        t.draw_all();
        benchmark::ClobberMemory();
    }
    set_pixel_rate(state);
}

// The floor: one store per pixel along the main axis, no Bresenham, no clipping.
template <const std::vector<Segment>& (*Segments)()>
void store_loop(benchmark::State& state) {
    std::vector<std::uint8_t> fb(static_cast<std::size_t>(screen_w) * screen_h);
    for (auto _ : state) {
        for (const Segment& s : Segments()) {
            const int dx = std::abs(s.x2 - s.x1), dy = std::abs(s.y2 - s.y1);
            const std::ptrdiff_t step = dx >= dy ? (s.x2 >= s.x1 ? 1 : -1) : (s.y2 >= s.y1 ? screen_w : -screen_w);
            std::uint8_t* p = fb.data() + static_cast<std::ptrdiff_t>(s.y1) * screen_w + s.x1;
            for (int n = std::max(dx, dy); n >= 0; --n, p += step) *p = s.colour;
        }
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
}

void BM_Lines_PlainStoreLoop(benchmark::State& state) {
    store_loop<segments>(state);
    set_pixel_rate(state);
    state.counters["cache_lines"] = store_loop_cache_lines_per_pixel(segments());
}

// Lines that stay in the cache: run-slicing against the store loop without the memory
// traffic of rows changed, which a whole screen's lines make and the store loop's
// straight runs do not.
void set_band_pixel_rate(benchmark::State& state) {
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels_of(band_segments())) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}

void BM_Lines_GraphicsAdapterInCache(benchmark::State& state) {
    pc::GraphicsAdapter g;
    pc::DrawingState settings;
    g.set_mode(vga_640x480());
    for (auto _ : state) {
        draw_all(g, settings, band_segments());
        benchmark::DoNotOptimize(g.pixels());
        benchmark::ClobberMemory();
    }
    set_band_pixel_rate(state);
    state.counters["cache_lines"] = line_cache_lines_per_pixel(band_segments());
}

void BM_Lines_PlainStoreLoopInCache(benchmark::State& state) {
    store_loop<band_segments>(state);
    set_band_pixel_rate(state);
    state.counters["cache_lines"] = store_loop_cache_lines_per_pixel(band_segments());
}

void BM_Lines_GraphicsAdapterStyled(benchmark::State& state) {
    pc::GraphicsAdapter g;
    pc::DrawingState settings;
    g.set_mode(vga_640x480());
    settings.set_line_style(static_cast<int>(state.range(0)), 0x9249, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        draw_all(g, settings);
        benchmark::DoNotOptimize(g.pixels());
        benchmark::ClobberMemory();
    }
    // Counted per pixel of the walk, as for the other benchmarks (thick lines walk three times).
    state.counters["pixels"] = benchmark::Counter(
        static_cast<double>(total_pixels()) * state.range(1) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Lines_GraphicsAdapter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_SdlSoftwareRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_PlainStoreLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_GraphicsAdapterInCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_PlainStoreLoopInCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_GraphicsAdapterStyled)
    ->ArgNames({"style", "thickness"})
    ->Args({0, 3})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({3, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Every pixel of both framebuffers after drawing all segments, colours and overdraw included.
bool lines_match_sdl() {
    pc::GraphicsAdapter g;
    pc::DrawingState settings;
    g.set_mode(vga_640x480());
    draw_all(g, settings);
    SdlTarget t;
    t.draw_all();
    long differ = 0;
    for (int y = 0; y < screen_h; ++y)
        for (int x = 0; x < screen_w; ++x)
            if (g.pixel(x, y) != t.at(x, y)) ++differ;
    std::printf("lines: %zu segments, %ld pixels; framebuffers %s SDL's (%ld pixels differ)\n", segments().size(),
                total_pixels(), differ ? "DIFFER from" : "identical to", differ);
    return differ == 0;
}

}  // namespace gfx_bench
