// Recording speed and size: the program runs on the headless machine at digit 9
// for 60 emulated seconds, sampled at 25 frames a second, and each format records
// it. Prints, per format and setting, the file size and emulated seconds recorded
// per wall second (run, pictures and encoding together), next to a run that only
// takes the pictures.
//
//   bench_recording [seconds] [folder] [only cases whose name holds this]
//
// Goal: 60 s at 640 x 480: GIF at most 5 MB, WebP at most 3.5 MB, both at
// 100 emulated seconds per wall second or more.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program.hpp"
#include "frontends/headless/headless_run.hpp"
#include "frontends/recording/animation_recorder.hpp"
#include "frontends/recording/gif_writer.hpp"
#include "frontends/recording/sampling_host.hpp"
#include "frontends/recording/webp_writer.hpp"

namespace {

namespace fs = std::filesystem;

// Takes the pictures and drops them: the cost of the run and its pictures alone.
class NoRecorder : public recording::Recorder {
public:
    bool add(std::int64_t, const frontends::Frame&) override { return true; }
    bool finish(std::int64_t) override { return true; }
    const std::string& error() const override { return error_; }

private:
    std::string error_;
};

// Passes on the frames from the first graphics picture on: the 640 x 480 case.
class GraphicsOnly : public recording::Recorder {
public:
    explicit GraphicsOnly(recording::Recorder& to) : to_(to) {}
    bool add(std::int64_t t, const frontends::Frame& f) override {
        return (on_ = on_ || f.width == 640) ? to_.add(t, f) : true;
    }
    bool finish(std::int64_t end) override { return to_.finish(end); }
    const std::string& error() const override { return to_.error(); }

private:
    recording::Recorder& to_;
    bool on_ = false;
};

struct Figures {
    double wall_s = 0, emulated_s = 0;
    std::uintmax_t bytes = 0;
};

Figures record(recording::Recorder& recorder, double seconds, bool graphics_only, const fs::path& file) {
    pc::Settings settings;
    settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    pc::Machine m(settings);
    headless::HeadlessHost inner(static_cast<std::int64_t>(seconds * 1e9), {});
    GraphicsOnly graphics(recorder);
    recording::Recorder& target = graphics_only ? static_cast<recording::Recorder&>(graphics) : recorder;
    recording::SamplingHost host(inner, target, 25);
    m.set_host(&host);
    std::string name = "facetraglass", digit = "9";
    char* argv[] = {name.data(), digit.data(), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    const pc::RunResult r = m.run([&] { facetraglass_main(2, argv); }, nullptr);
    m.set_host(nullptr);
    if (!target.finish(r.time_ns)) std::fprintf(stderr, "bench_recording: %s\n", target.error().c_str());
    const auto t1 = std::chrono::steady_clock::now();
    Figures f;
    f.wall_s = std::chrono::duration<double>(t1 - t0).count();
    f.emulated_s = static_cast<double>(r.time_ns) / 1e9;
    std::error_code ec;
    f.bytes = file.empty() ? 0 : fs::file_size(file, ec);
    return f;
}

void report(const char* what, const Figures& f) {
    std::printf("%-44s %8.2f MB %8.1f emulated s per wall s\n", what, static_cast<double>(f.bytes) / 1e6,
                f.emulated_s / f.wall_s);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    std::printf("%.0f emulated s, VGA, digit 9, 25 frames a second\n", seconds);
    {
        NoRecorder none;
        report("pictures only, no file", record(none, seconds, false, {}));
    }
    struct Case {
        const char* what;
        bool gif;
        bool graphics_only;
        recording::WebpSettings webp;
    };
    const Case cases[] = {
        {"GIF, 640 x 480", true, true, {}},
        {"GIF, from power-on (720 x 540)", true, false, {}},
        {"WebP, 640 x 480 (method 0, effort 25, no key frames)", false, true, {}},
        {"WebP, from power-on (720 x 540)", false, false, {}},
        {"WebP, 640 x 480, method 0 effort 0", false, true, {0, 0, 0, 0}},
        {"WebP, 640 x 480, method 1 effort 50", false, true, {1, 50, 0, 0}},
        {"WebP, 640 x 480, method 4 effort 75", false, true, {4, 75, 0, 0}},
        {"WebP, 640 x 480, key frames kmin 9 kmax 17", false, true, {0, 25, 9, 17}},
    };
    const std::string only = argc > 3 ? argv[3] : "";
    for (const Case& c : cases) {
        if (std::string(c.what).find(only) == std::string::npos) continue;
        const fs::path file = dir / (c.gif ? "bench_recording.gif" : "bench_recording.webp");
        std::string error;
        auto writer = c.gif ? recording::open_gif_writer(file.string(), error)
                            : recording::open_webp_writer(file.string(), error, c.webp);
        if (!writer) {
            std::fprintf(stderr, "bench_recording: %s\n", error.c_str());
            return 1;
        }
        recording::AnimationRecorder recorder(std::move(writer));
        report(c.what, record(recorder, seconds, c.graphics_only, file));
        fs::remove(file);
    }
    return 0;
}
