// Runs the program headless on VGA at the period PC's speed and reports emulated
// time: seconds per pattern at digit 9 (a pattern should last 3 to 10 s) and the
// time of one drawing step at digits 9 and 0 (0 should be at least 4x slower).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "frontends/headless/headless_run.hpp"

namespace {

struct Pacing {
    std::vector<std::int64_t> clears_us;  // each pattern starts with a clear
    std::int64_t steps = 0;               // each step ends with one key poll
    std::int64_t end_ns = 0;
};

Pacing RunAt(const char* digit, double seconds) {
    headless::RunOptions o;
    o.settings.adapter = pc::Adapter::vga;
    o.settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    o.until_seconds = seconds;
    o.args = {digit};
    o.trace = true;
    o.trace_only = "cleardevice,kbhit";
    const headless::RunOutcome out = headless::run_headless(o, [](int c, char** v) { facetraglass_main(c, v); });
    Pacing p;
    p.end_ns = out.result.time_ns;
    std::istringstream in(out.trace);
    std::string time, op;
    std::string rest;
    while (in >> time >> op) {
        std::getline(in, rest);
        if (op == "cleardevice") p.clears_us.push_back(std::stoll(time));
        if (op == "kbhit") ++p.steps;
    }
    return p;
}

void PatternLengthAtDigit9(benchmark::State& state) {
    Pacing p;
    for (auto _ : state) p = RunAt("9", 400);
    const std::size_t patterns = p.clears_us.empty() ? 0 : p.clears_us.size() - 1;
    const double span_s = patterns ? static_cast<double>(p.clears_us.back() - p.clears_us.front()) / 1e6 : 0;
    state.counters["patterns"] = static_cast<double>(patterns);
    state.counters["emulated_s_per_pattern"] = patterns ? span_s / static_cast<double>(patterns) : 0;
    if (patterns < 50) state.SkipWithError("fewer than 50 patterns finished");
}
BENCHMARK(PatternLengthAtDigit9)->Iterations(1)->Unit(benchmark::kMillisecond);

double StepMs(const Pacing& p) {
    return p.steps ? static_cast<double>(p.end_ns) / 1e6 / static_cast<double>(p.steps) : 0;
}

void StepTimeByDigit(benchmark::State& state) {
    Pacing fast, slow;
    for (auto _ : state) {
        fast = RunAt("9", 120);
        slow = RunAt("0", 120);
    }
    state.counters["step_ms_digit9"] = StepMs(fast);
    state.counters["step_ms_digit0"] = StepMs(slow);
    state.counters["digit0_over_digit9"] = StepMs(fast) > 0 ? StepMs(slow) / StepMs(fast) : 0;
}
BENCHMARK(StepTimeByDigit)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
