// The running picture at digit 9 (the default speed) shown in a 160 x 50 terminal
// for each colour tier, and in a 480 x 150 one, without sleeping: bytes the
// terminal is sent and the front end's CPU time per emulated second. The first
// second (the first full draw) is left out of the figures. Also the cost of the
// two halves of one frame. Then the same picture in real pixels, 640 x 480 at 1:1
// in xterm's 120 x 42 cells of 6 x 13, over a minute (new patterns' colours
// included), each way a terminal may take it, at 60 and 30 frames a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "frontends/terminal/machine_picture.hpp"
#include "frontends/terminal/picture_grid.hpp"
#include "frontends/terminal/pixel_picture.hpp"
#include "frontends/terminal/screen_encoder.hpp"
#include "platform/machine/machine.hpp"

namespace {

constexpr int term_cols = 160;
constexpr int term_rows = 50;
constexpr std::int64_t second = 1'000'000'000;

// CPU time of the calling thread alone, so waiting and the work of other threads do not count.
std::int64_t thread_cpu_ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * second + ts.tv_nsec;
}

// Draws every frame as TerminalIo does and keeps the bytes instead of
// writing them.
class CountingHost : public pc::Host {
public:
    // from and until are emulated nanoseconds. Frames before from are drawn and encoded like the
    // others, but left out of the public counters.
    CountingHost(terminal::ColourTier tier, int cols, int rows, std::int64_t from, std::int64_t until)
        : encoder_(tier), from_(from), until_(until) {
        grid_.resize(cols, rows);
    }
    // Sets the first deadline. After that each on_deadline sets the next one, so leaving out
    // either call would end the chain of frames.
    void on_start(pc::Machine& m) override { schedule(m); }
    void on_deadline(pc::Machine& m) override {
        if (m.now() >= until_) m.stop(pc::EndReason::time_limit, 0);
        const std::int64_t cpu0 = thread_cpu_ns();
        // The number of whole frame periods since time zero.
        const auto frame = static_cast<std::uint64_t>(m.now() / m.frame_period_ns());
        // Cleared before the check, so a frame without changes adds no bytes. It still counts in
        // frames, and the time of its check in cpu_ns.
        out_.clear();
        if (watch_.changed(m, frame)) {
            terminal::draw_machine(m, frame, grid_);
            encoder_.encode(grid_, out_);
        }
        // The clock is read before the counters change and before the next deadline is set, so
        // neither is part of cpu_ns.
        if (m.now() >= from_) {
            cpu_ns += thread_cpu_ns() - cpu0;
            bytes += out_.size();
            ++frames;
        }
        schedule(m);
    }
    std::uint64_t bytes = 0;
    std::uint64_t frames = 0;
    std::int64_t cpu_ns = 0;

private:
    void schedule(pc::Machine& m) {
        const std::int64_t p = m.frame_period_ns();
        // The next multiple of the period strictly after now. With a period of 100, a time of 250
        // gives 300 and a time of 300 gives 400, so the deadline is never the present moment and
        // lateness does not add up.
        m.set_deadline((m.now() / p + 1) * p);
    }
    terminal::CellGrid grid_;
    terminal::ScreenEncoder encoder_;
    terminal::PictureWatch watch_;
    // Kept between frames so that its storage can be reused.
    std::string out_;
    std::int64_t from_, until_;
};

pc::Settings vga_settings() {
    pc::Settings s;
    s.adapter = pc::Adapter::vga;
    s.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    return s;
}

// Runs the program at digit 9 once an iteration with a counting host made of
// `args` and the window [from, until), and reports what the host counted.
template <class Host, class... Args>
void run_counted(benchmark::State& state, std::int64_t from, std::int64_t until, Args... args) {
    std::uint64_t bytes = 0, frames = 0;
    std::int64_t cpu = 0, all_cpu = 0;
    for (auto _ : state) {
        pc::Machine m(vga_settings());
        Host host(args..., from, until);
        m.set_host(&host);
        const std::int64_t cpu0 = thread_cpu_ns();
        m.run(
            [] {
                char name[] = "facetraglass";
                char digit[] = "9";
                char* argv[] = {name, digit, nullptr};
                facetraglass_main(2, argv);
            },
            nullptr);
        all_cpu += thread_cpu_ns() - cpu0;
        bytes += host.bytes;
        frames += host.frames;
        cpu += host.cpu_ns;
    }
    const double emulated_s = static_cast<double>(until - from) / second * static_cast<double>(state.iterations());
    state.counters["bytes_per_emulated_s"] = static_cast<double>(bytes) / emulated_s;
    state.counters["bytes_per_frame"] = frames ? static_cast<double>(bytes) / static_cast<double>(frames) : 0;
    state.counters["front_end_cpu_ms_per_emulated_s"] = static_cast<double>(cpu) / 1e6 / emulated_s;
    state.counters["whole_run_cpu_ms_per_emulated_s"] = static_cast<double>(all_cpu) / 1e6 / emulated_s;
}

void RunningPicture(benchmark::State& state) {
    const auto tier = static_cast<terminal::ColourTier>(state.range(0));
    const int cols = static_cast<int>(state.range(1)), rows = static_cast<int>(state.range(2));
    const std::int64_t from = 1 * second, until = 11 * second;
    run_counted<CountingHost>(state, from, until, tier, cols, rows);
}
BENCHMARK(RunningPicture)
    ->ArgNames({"tier", "cols", "rows"})
    ->Args({static_cast<int>(terminal::ColourTier::direct24), 160, 50})
    ->Args({static_cast<int>(terminal::ColourTier::palette256), 160, 50})
    ->Args({static_cast<int>(terminal::ColourTier::ansi16), 160, 50})
    ->Args({static_cast<int>(terminal::ColourTier::direct24), 480, 150})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Shows every `every`-th frame as a pixel picture and keeps the bytes.
class PixelCountingHost : public pc::Host {
public:
    PixelCountingHost(terminal::PixelMethod method, int every, std::int64_t from, std::int64_t until)
        : picture_(method, terminal::ColourTier::direct24), every_(every), from_(from), until_(until) {
        picture_.resize(120, 42, {6, 13});
    }
    void on_start(pc::Machine& m) override { schedule(m); }
    void on_deadline(pc::Machine& m) override {
        if (m.now() >= until_) m.stop(pc::EndReason::time_limit, 0);
        const std::int64_t cpu0 = thread_cpu_ns();
        out_.clear();
        if (picture_.takes(m)) picture_.show(m, out_);
        if (m.now() >= from_) {
            cpu_ns += thread_cpu_ns() - cpu0;
            bytes += out_.size();
            ++frames;
        }
        schedule(m);
    }
    std::uint64_t bytes = 0;
    std::uint64_t frames = 0;
    std::int64_t cpu_ns = 0;

private:
    void schedule(pc::Machine& m) {
        const std::int64_t p = m.frame_period_ns() * every_;
        m.set_deadline((m.now() / p + 1) * p);
    }
    terminal::PixelPicture picture_;
    std::string out_;
    int every_;
    std::int64_t from_, until_;
};

void RunningPictureInPixels(benchmark::State& state) {
    const auto method = static_cast<terminal::PixelMethod>(state.range(0));
    const int every = static_cast<int>(state.range(1));
    const std::int64_t from = 1 * second, until = 61 * second;
    run_counted<PixelCountingHost>(state, from, until, method, every);
}
BENCHMARK(RunningPictureInPixels)
    ->ArgNames({"method", "every"})
    ->Args({static_cast<int>(terminal::PixelMethod::sixel_changes), 1})
    ->Args({static_cast<int>(terminal::PixelMethod::sixel_frames), 1})
    ->Args({static_cast<int>(terminal::PixelMethod::sixel_frames), 2})
    ->Args({static_cast<int>(terminal::PixelMethod::kitty), 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One 640 x 480 frame cut into the 160 x 50 terminal's cells.
void DrawGraphicsFrame160x50(benchmark::State& state) {
    std::vector<std::uint8_t> px(640 * 480);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 28);
    terminal::ColourTable colours{};
    // Sixteen evenly spaced greys, from 0x000000 at 0 to 0xFFFFFF at 15.
    for (int i = 0; i < 16; ++i) colours[i] = 0x111111u * static_cast<std::uint32_t>(i);
    terminal::CellGrid grid;
    grid.resize(term_cols, term_rows);
    for (auto _ : state) {
        terminal::draw_graphics_picture({px.data(), 640, 480, colours}, grid);
        benchmark::DoNotOptimize(&grid.at(0, 0));
    }
}
BENCHMARK(DrawGraphicsFrame160x50)->Unit(benchmark::kMicrosecond);

// The update of a 160 x 50 grid in which a few dozen cells changed, as while a
// stroke group draws.
void EncodeFewChanges160x50(benchmark::State& state) {
    terminal::CellGrid grid;
    grid.resize(term_cols, term_rows);
    terminal::ScreenEncoder enc(terminal::ColourTier::direct24);
    std::string out;
    // The first encoding is done before the timing starts, so the loop measures updates of a grid
    // the encoder has already seen.
    enc.encode(grid, out);
    std::uint32_t n = 1;
    std::size_t written = 0;
    for (auto _ : state) {
        for (int k = 0; k < 40; ++k) {
            // Unsigned arithmetic wraps at 32 bits, so the sequence is the same in each run. The
            // first step turns 1 into 1103527590 (0x41C67EA6), which picks column 94, row 38 and
            // colour 0xC67EA6. Two steps can pick the same cell, so at most 40 cells change.
            n = n * 1103515245u + 12345u;
            terminal::Cell& c =
                grid.at(static_cast<int>((n >> 8) % term_cols), static_cast<int>((n >> 16) % term_rows));
            c.ch = terminal::upper_half_block;
            c.fg = n & 0xFFFFFF;
        }
        // Emptied so that out.size() below counts this update alone.
        out.clear();
        enc.encode(grid, out);
        written += out.size();
    }
    state.counters["bytes_per_frame"] = static_cast<double>(written) / static_cast<double>(state.iterations());
}
BENCHMARK(EncodeFewChanges160x50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
