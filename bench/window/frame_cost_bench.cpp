// What one presented frame costs the window front end besides the display:
// finding the changed part of the picture, and scaling it into the window.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();
