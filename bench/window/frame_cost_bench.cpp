// What one presented frame costs the window front end besides the display:
// finding the changed part of the picture, and scaling it into the window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontends/common/changed_areas.hpp"
#include "frontends/common/framebuffer_diff.hpp"
#include "frontends/common/picture_change.hpp"
#include "frontends/common/picture_fit.hpp"
#include "frontends/window/changed_output.hpp"
#include "frontends/window/picture_updates.hpp"
#include "frontends/window/sharp_bilinear.hpp"
#include "frontends/window/update_rects.hpp"
#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/drawing_state.hpp"
#include "platform/library/graphics/graphics_driver.hpp"
#include "platform/machine/machine.hpp"
#include "window/source_rects_scaling.hpp"

namespace {

picture::Frame picture(int w, int h, std::uint32_t seed) {
    picture::Frame f;
    f.width = w;
    f.height = h;
    f.rgb.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < f.rgb.size(); ++i)
        f.rgb[i] = static_cast<std::uint32_t>((i * 2654435761u + seed) & 0xFFFFFF);
    return f;
}

void ChangedRectOfAFewLines(benchmark::State& state) {
    const picture::Frame a = picture(640, 480, 1);
    picture::Frame b = a;
    for (int i = 0; i < 8; ++i) b.rgb[static_cast<std::size_t>(100 + 30 * i) * 640 + 200 + 20 * i] ^= 0xFF;
    for (auto _ : state) benchmark::DoNotOptimize(frontends::changed_rect(a, b));
}
BENCHMARK(ChangedRectOfAFewLines);

// Whole pictures scaled: mode width, height, then the picture's size in the window.
void ScaleWholePicture(benchmark::State& state) {
    const int sw = static_cast<int>(state.range(0)), sh = static_cast<int>(state.range(1));
    const int dw = static_cast<int>(state.range(2)), dh = static_cast<int>(state.range(3));
    const picture::Frame src = picture(sw, sh, 7);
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
    const picture::Frame src = picture(640, 480, 3);
    std::vector<std::uint32_t> out(1280 * 960);
    window::Scaler s;
    s.set(640, 480, 1280, 960);
    const picture::Rect r = source_rects::output_rect(s, {200, 150, 240, 120});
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
    const picture::Frame src = picture(640, 480, 5);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh);
    window::Scaler s;
    s.set(640, 480, dw, dh);
    std::vector<picture::Rect> changed, drawn;
    for (auto _ : state) {
        changed.clear();
        for (const frontends::Area& a : frontends::changed_areas(bands, 512, 2, 2))
            changed.push_back({a.x, a.y, a.w, a.h});
        source_rects::scale_changed(s, src.rgb.data(), 640, out.data(), dw, changed, drawn);
        benchmark::ClobberMemory();
    }
    long area = 0;
    for (const picture::Rect& r : drawn) area += static_cast<long>(r.w) * r.h;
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

// Steps of the running picture as the window front end meets them: each frame two
// steps of eight mirrored segments between two wandering points, a new colour now
// and then; the changes found from the adapter's record, the output pixels that
// read them scaled into a window picture that is not in the cache (as the
// display's copy of it has pushed it out), and the rectangles to send joined.
// Range: the window's height (the picture 4:3 in a 16:9 window).
void RunningFrame(benchmark::State& state) {
    const int wh = static_cast<int>(state.range(0)), ww = wh * 16 / 9;
    const picture::Rect place = frontends::letterbox_4_3({ww, wh});
    pc::Machine m{pc::Settings{}};
    m.enter_graphics(pc::graphics_mode_for(pc::Adapter::vga, pc::driver::vga, 2));
    pc::DrawingState st;
    window::PictureUpdates updates;
    window::Scaler scaler;
    window::ChangedOutput output;
    std::vector<picture::Rect> drawn, sent;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(ww) * wh);
    std::vector<std::uint8_t> other(64u << 20);
    std::uint32_t seed = 7, frame = 0;
    const auto next = [&](int n) { return seed = seed * 1103515245u + 12345u, static_cast<int>((seed >> 8) % n); };
    int x1 = 120, y1 = 40, x2 = 200, y2 = 150, vx1 = 1, vy1 = 2, vx2 = -2, vy2 = 1;
    const auto step = [&] {
        const int cx = 320, cy = 240;
        const int xa = x1 * 4 / 3, xb = x2 * 4 / 3, ya = y1 * 4 / 3, yb = y2 * 4 / 3;
        for (int s : {1, -1})
            for (int t : {1, -1}) {
                pc::draw_line(m.graphics(), st, cx + s * xa, cy - t * y1, cx + s * xb, cy - t * y2);
                pc::draw_line(m.graphics(), st, cx + s * ya, cy - t * x1, cx + s * yb, cy - t * x2);
            }
        x1 = (x1 + vx1) % 239, y1 = (y1 + vy1) % 239, x2 = (x2 + vx2) % 239, y2 = (y2 + vy2) % 239;
        if (next(30) < 2) {
            vx1 = next(5) - 2, vy1 = next(5) - 2, vx2 = next(5) - 2, vy2 = next(5) - 2;
            st.set_color(next(16));
        }
    };
    st.set_color(9);
    updates.take(m, frame++);
    scaler.set(640, 480, place.w, place.h);
    std::uint32_t* origin = out.data() + static_cast<std::ptrdiff_t>(place.y) * ww + place.x;
    long pixels = 0, rects = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<std::uint8_t>(i);
        step();
        step();
        state.ResumeTiming();
        if (!updates.take(m, frame++)) continue;
        output.find(scaler, updates.marks(), 16, drawn);
        scaler.scale_rects(updates.frame().rgb.data(), 640, origin, ww, drawn);
        window::update_rects(drawn, 32, 64, sent);
        benchmark::ClobberMemory();
        for (const picture::Rect& r : drawn) pixels += static_cast<long>(r.w) * r.h;
        rects += static_cast<long>(sent.size());
        ++frames;
    }
    state.counters["pixels"] = static_cast<double>(pixels) / std::max(frames, 1L);
    state.counters["sent"] = static_cast<double>(rects) / std::max(frames, 1L);
}
BENCHMARK(RunningFrame)->Arg(480)->Arg(2160)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
