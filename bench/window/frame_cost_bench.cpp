// What one presented frame costs the window front end besides the display:
// finding the changed part of the picture, and scaling it into the window.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "frontends/common/changed_areas.hpp"
#include "frontends/common/framebuffer_diff.hpp"
#include "frontends/window/picture_change.hpp"
#include "frontends/window/sharp_bilinear.hpp"

namespace {

frontends::Frame picture(int w, int h, std::uint32_t seed) {
    frontends::Frame f;
    f.width = w;
    f.height = h;
    f.rgb.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < f.rgb.size(); ++i)
        f.rgb[i] = static_cast<std::uint32_t>((i * 2654435761u + seed) & 0xFFFFFF);
    return f;
}

void ChangedRectOfAFewLines(benchmark::State& state) {
    const frontends::Frame a = picture(640, 480, 1);
    frontends::Frame b = a;
    for (int i = 0; i < 8; ++i) b.rgb[static_cast<std::size_t>(100 + 30 * i) * 640 + 200 + 20 * i] ^= 0xFF;
    for (auto _ : state) benchmark::DoNotOptimize(window::changed_rect(a, b));
}
BENCHMARK(ChangedRectOfAFewLines);

// Whole pictures scaled: mode width, height, then the picture's size in the window.
void ScaleWholePicture(benchmark::State& state) {
    const int sw = static_cast<int>(state.range(0)), sh = static_cast<int>(state.range(1));
    const int dw = static_cast<int>(state.range(2)), dh = static_cast<int>(state.range(3));
    const frontends::Frame src = picture(sw, sh, 7);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh);
    window::Scaler s;
    s.set(sw, sh, dw, dh);
    for (auto _ : state) {
        s.scale(src.rgb.data(), sw, out.data(), dw, {0, 0, dw, dh});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * dw * dh);
}
BENCHMARK(ScaleWholePicture)
    ->Args({640, 480, 640, 480})
    ->Args({720, 400, 640, 480})
    ->Args({640, 480, 1280, 960})
    ->Args({640, 200, 1440, 1080})
    ->Unit(benchmark::kMicrosecond);

// The usual running frame: a few new segments, a band of the picture rescaled.
void ScaleChangedBand(benchmark::State& state) {
    const frontends::Frame src = picture(640, 480, 3);
    std::vector<std::uint32_t> out(1280 * 960);
    window::Scaler s;
    s.set(640, 480, 1280, 960);
    const window::Rect r = s.output_rect({200, 150, 240, 120});
    for (auto _ : state) {
        s.scale(src.rgb.data(), 640, out.data(), 1280, r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScaleChangedBand)->Unit(benchmark::kMicrosecond);

// A running frame in a 3840 x 2160 picture: a few thin lines changed, found by the
// diff, joined into rectangles and scaled. Range: the picture's height.
void ScaleChangedLines(benchmark::State& state) {
    const int dh = static_cast<int>(state.range(0)), dw = dh * 4 / 3;
    std::vector<std::uint8_t> px(640 * 480, 0);
    frontends::FramebufferDiff diff;
    diff.reset(px.data(), 640, 480);
    std::uint32_t seed = 1;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    // Twelve lines of 100 pixels in all directions, as a step of the pattern draws.
    for (int l = 0; l < 12; ++l) {
        int x = static_cast<int>(next() % 540), y = static_cast<int>(next() % 380);
        const int dx = static_cast<int>(next() % 2), dy = static_cast<int>(next() % 3) - 1 + (dx == 0);
        for (int n = 0; n < 100; ++n, x += dx, y += dy)
            if (y >= 0 && y < 480) px[static_cast<std::size_t>(y) * 640 + x] = 9;
    }
    frontends::ChangedBands bands;
    diff.take(px.data(), 640, 480, bands, true);
    const frontends::Frame src = picture(640, 480, 5);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh);
    window::Scaler s;
    s.set(640, 480, dw, dh);
    std::vector<window::Rect> changed, drawn;
    for (auto _ : state) {
        changed.clear();
        for (const frontends::Area& a : frontends::changed_areas(bands, 512, 2, 2))
            changed.push_back({a.x, a.y, a.w, a.h});
        s.scale_changed(src.rgb.data(), 640, out.data(), dw, changed, drawn);
        benchmark::ClobberMemory();
    }
    long area = 0;
    for (const window::Rect& r : drawn) area += static_cast<long>(r.w) * r.h;
    state.counters["rects"] = static_cast<double>(drawn.size());
    state.counters["pixels"] = static_cast<double>(area);
}
// Only finding the rectangles of those lines.
void ChangedAreasOfLines(benchmark::State& state) {
    std::vector<std::uint8_t> px(640 * 480, 0), was = px;
    for (int i = 0; i < 1200; ++i) px[static_cast<std::size_t>(i % 480) * 640 + (i * 7) % 640] = 3;
    frontends::FramebufferDiff diff;
    frontends::ChangedBands bands;
    for (auto _ : state) {
        diff.reset(was.data(), 640, 480);
        diff.take(px.data(), 640, 480, bands, true);
        benchmark::DoNotOptimize(frontends::changed_areas(bands, 512, 2, 2));
    }
}
BENCHMARK(ChangedAreasOfLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleChangedLines)->Arg(480)->Arg(1080)->Arg(2160)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
