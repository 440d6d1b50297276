// What the page's picture costs a second of the program: the changed part found
// and brought into the canvas's pixels at every frame, beside the machine running
// the program alone. Natively; page_picture_wasm.cpp times the same as the page
// runs it.
#include <benchmark/benchmark.h>

#include "every_frame_host.hpp"

namespace {

// The first state.range(0) emulated seconds of a run with `args`.
void run(benchmark::State& state, std::vector<std::string> args, bool picture) {
    const double seconds = static_cast<double>(state.range(0));
    double rects = 0, pixels = 0, frames = 0;
    for (auto _ : state) {
        page_bench::EveryFrame host(static_cast<std::int64_t>(seconds * 1e9), picture);
        page_bench::run(host, args);
        rects += host.rects;
        pixels += host.pixels;
        frames += host.frames;
    }
    // CPU seconds an emulated second: cores the page's wasm would keep busy, natively.
    state.counters["cpu_s_per_emulated_s"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (frames > 0) {
        state.counters["rects_per_frame"] = rects / frames;
        state.counters["pixels_per_frame"] = pixels / frames;
    }
}

void RunningDigit9(benchmark::State& s) { run(s, {"9"}, true); }
void RunningDigit9Alone(benchmark::State& s) { run(s, {"9"}, false); }
void Title(benchmark::State& s) { run(s, {}, true); }
void TitleAlone(benchmark::State& s) { run(s, {}, false); }

BENCHMARK(RunningDigit9)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(RunningDigit9Alone)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Title)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(TitleAlone)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
