// How fast the headless machine runs the program at the period speed, with no
// trace: emulated seconds per wall second (goal: at least 1000).
#include <benchmark/benchmark.h>

#include "app/program.hpp"
#include "frontends/headless/headless_run.hpp"

namespace {

// Each iteration is one complete run, from the fixed start date until the emulated time in
// state.range(0). What is summed is the emulated time each run reached.
void run_program(benchmark::State& state, pc::Adapter adapter, const char* digit) {
    const double emulated = static_cast<double>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        headless::RunOptions o;
        o.settings.adapter = adapter;
        // A fixed clock gives every run the same date and time, so the figures of two runs can be
        // compared.
        o.settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
        o.until_seconds = emulated;
        o.args = {digit};
        auto out = headless::run_headless(o, [](int c, char** v) { facetraglass_main(c, v); });
        // time_ns is emulated time, hence the division by 1e9. A run that ends before
        // until_seconds adds only what it reached.
        total += static_cast<double>(out.result.time_ns) / 1e9;
        benchmark::DoNotOptimize(out.machine->graphics().pixels());
    }
    // The total covers all iterations because kIsRate divides by the time measured over all of
    // them.
    state.counters["emulated_s_per_wall_s"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
}

void BM_CaptureVgaDigit9(benchmark::State& s) { run_program(s, pc::Adapter::vga, "9"); }
void BM_CaptureVgaDigit0(benchmark::State& s) { run_program(s, pc::Adapter::vga, "0"); }
void BM_CaptureEgaDigit9(benchmark::State& s) { run_program(s, pc::Adapter::ega, "9"); }
void BM_CaptureWithTitle(benchmark::State& s) { run_program(s, pc::Adapter::vga, "x"); }

BENCHMARK(BM_CaptureVgaDigit9)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureVgaDigit0)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureEgaDigit9)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureWithTitle)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
