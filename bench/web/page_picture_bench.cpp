// What the page's picture costs a second of the program: the changed part found
// and brought into the canvas's pixels at every frame, beside the machine running
// the program alone. Natively; the page runs the same code as WebAssembly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/program.hpp"
#include "frontends/web/page_picture.hpp"
#include "platform/machine/host.hpp"
#include "platform/machine/machine.hpp"

namespace {

// Stops at `until_ns`, with the picture brought up to date at every frame, or not.
class EveryFrame : public pc::Host {
public:
    EveryFrame(std::int64_t until_ns, bool picture) : until_ns_(until_ns), picture_on_(picture) {}
    void on_start(pc::Machine& m) override { m.set_deadline(m.frame_period_ns()); }
    void on_deadline(pc::Machine& m) override {
        const std::int64_t period = m.frame_period_ns();
        if (picture_on_) {
            rects += static_cast<double>(picture_.update(m, static_cast<std::uint64_t>(m.now() / period)).size());
            ++frames;
        }
        if (m.now() >= until_ns_) m.stop(pc::EndReason::time_limit, 0);
        m.set_deadline((m.now() / period + 1) * period);
    }
    void on_idle(pc::Machine& m) override { m.advance_to(m.deadline()); }

    double rects = 0, frames = 0;

private:
    std::int64_t until_ns_;
    bool picture_on_;
    web::PagePicture picture_;
};

// The first state.range(0) emulated seconds of a run with `args`.
void run(benchmark::State& state, std::vector<std::string> args, bool picture) {
    const double seconds = static_cast<double>(state.range(0));
    double rects = 0, frames = 0;
    for (auto _ : state) {
        pc::Settings settings;
        settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
        EveryFrame host(static_cast<std::int64_t>(seconds * 1e9), picture);
        pc::Machine m(settings);
        m.set_host(&host);
        std::vector<std::string> words{"facetraglass"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        m.run([&] { facetraglass_main(static_cast<int>(words.size()), argv.data()); }, nullptr);
        m.set_host(nullptr);
        rects += host.rects;
        frames += host.frames;
    }
    // CPU seconds an emulated second: cores the page's wasm would keep busy, natively.
    state.counters["cpu_s_per_emulated_s"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (frames > 0) state.counters["rects_per_frame"] = rects / frames;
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
