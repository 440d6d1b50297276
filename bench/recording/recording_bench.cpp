// Recording speed and size: the program runs on the headless machine at digit 9
// for 60 emulated seconds, sampled at 25 frames a second, and each format records
// it. Prints, per format and setting, the file size and emulated seconds recorded
// per wall second and per CPU second (run, pictures and encoding together; the
// encoders use up to 16 threads, so the wall figure depends on the cores free),
// next to a run that only takes the pictures.
//
//   bench_recording [seconds] [folder] [only cases whose name holds this]
//
// Goal: 60 s at 640 x 480: GIF at most 5 MB, WebP at most 3.5 MB, both at
// 100 emulated seconds per wall second or more.
#include <sys/resource.h>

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
    bool add_taking(std::int64_t t, frontends::Frame& f) override {
        return (on_ = on_ || f.width == 640) ? to_.add_taking(t, f) : true;
    }
    bool finish(std::int64_t end) override { return to_.finish(end); }
    const std::string& error() const override { return to_.error(); }

private:
    recording::Recorder& to_;
    bool on_ = false;
};

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figures {
    double wall_s = 0, cpu_s = 0, emulated_s = 0;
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
    const double c0 = cpu_seconds();
    const pc::RunResult r = m.run([&] { facetraglass_main(2, argv); }, nullptr);
    m.set_host(nullptr);
    if (!target.finish(r.time_ns)) std::fprintf(stderr, "bench_recording: %s\n", target.error().c_str());
    const auto t1 = std::chrono::steady_clock::now();
    Figures f;
    f.wall_s = std::chrono::duration<double>(t1 - t0).count();
    f.cpu_s = cpu_seconds() - c0;
    f.emulated_s = static_cast<double>(r.time_ns) / 1e9;
    std::error_code ec;
    f.bytes = file.empty() ? 0 : fs::file_size(file, ec);
    return f;
}

void report(const char* what, const Figures& f) {
    std::printf("%-44s %6.2f MB %7.1f emulated s per wall s %7.1f per CPU s\n", what,
                static_cast<double>(f.bytes) / 1e6, f.emulated_s / f.wall_s, f.emulated_s / f.cpu_s);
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
    const recording::WebpSettings webp;  // the defaults
    auto with = [&](int method, float effort, unsigned threads) {
        recording::WebpSettings w = webp;
        w.method = method;
        w.quality = effort;
        w.threads = threads;
        return w;
    };
    const Case cases[] = {
        {"GIF, 640 x 480", true, true, {}},
        {"GIF, from power-on (720 x 540)", true, false, {}},
        {"WebP, 640 x 480", false, true, webp},
        {"WebP, from power-on (720 x 540)", false, false, webp},
        {"WebP, 640 x 480, one thread", false, true, with(webp.method, webp.quality, 1)},
        {"WebP, 640 x 480, method 1 effort 0", false, true, with(1, 0, webp.threads)},
        {"WebP, 640 x 480, method 4 effort 75", false, true, with(4, 75, webp.threads)},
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
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("largest memory use: %.0f MB\n", static_cast<double>(u.ru_maxrss) / 1024);
    return 0;
}
