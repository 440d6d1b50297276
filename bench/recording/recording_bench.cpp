// Recording speed and size: the program runs on the headless machine at digit 9
// for 60 emulated seconds, sampled at 25 frames a second, and each format records
// it. Prints, per format and setting, the file size and emulated seconds recorded
// per wall second and per CPU second (run, pictures and encoding together; the
// encoders use a thread a core, so the wall figure depends on the cores free), next
// to a run that only takes the pictures; and the same through the runner first,
// facetraglass-capture --until 60 --gif FILE -- 9, with its largest memory use.
//
//   bench_recording [seconds] [folder] [only cases whose name holds this]
//
// Goal: 60 s at 640 x 480: GIF at most 5 MB, WebP at most 3.5 MB, both at
// 100 emulated seconds per wall second or more.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "frontends/headless/headless_host.hpp"
#include "output/animation_recorder.hpp"
#include "output/gif_writer.hpp"
#include "output/sampling_host.hpp"
#include "output/webp_writer.hpp"

namespace {

namespace fs = std::filesystem;

// Takes the pictures and drops them: the cost of the run and its pictures alone.
class NoRecorder : public output::Recorder {
public:
    bool add(std::int64_t, const picture::Frame&) override { return true; }
    void set_frame_period(std::int64_t) override {}
    bool finish(std::int64_t) override { return true; }
    const std::string& error() const override { return error_; }

private:
    std::string error_;
};

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return seconds_of(u.ru_utime) + seconds_of(u.ru_stime);
}

struct Figures {
    double wall_s = 0, cpu_s = 0, emulated_s = 0;
    std::uintmax_t bytes = 0;
    double peak_mb = 0;  // the runner's only
};

Figures record(output::Recorder& recorder, double seconds, bool title, const fs::path& file,
               std::shared_ptr<output::WorkQueue> queue = nullptr) {
    pc::Settings settings;
    settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    pc::Machine m(settings);
    headless::HeadlessHost inner(static_cast<std::int64_t>(seconds * 1e9), {});
    output::SamplingHost host(inner, recorder, 25, std::move(queue));
    m.set_host(&host);
    std::string name = "facetraglass", digit = "9";
    char* argv[] = {name.data(), digit.data(), nullptr};
    const int argc = title ? 1 : 2;
    if (title) argv[1] = nullptr;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpu_seconds();
    const pc::RunResult r = m.run([&] { facetraglass_main(argc, argv); }, nullptr);
    m.set_host(nullptr);
    if (!recorder.finish(r.time_ns)) std::fprintf(stderr, "bench_recording: %s\n", recorder.error().c_str());
    const auto t1 = std::chrono::steady_clock::now();
    Figures f;
    f.wall_s = std::chrono::duration<double>(t1 - t0).count();
    f.cpu_s = cpu_seconds() - c0;
    f.emulated_s = static_cast<double>(r.time_ns) / 1e9;
    std::error_code ec;
    f.bytes = file.empty() ? 0 : fs::file_size(file, ec);
    return f;
}

// The runner as a user starts it, timed from outside.
Figures run_capture(double seconds, const std::vector<std::string>& outputs, const fs::path& measured) {
    std::vector<std::string> words{CAPTURE_EXE, "--clock", "1991-05-17T12:00:00", "--until", std::to_string(seconds)};
    words.insert(words.end(), outputs.begin(), outputs.end());
    words.insert(words.end(), {"--", "9"});
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    Figures f;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    f.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "bench_recording: the runner failed\n");
    f.cpu_s = seconds_of(u.ru_utime) + seconds_of(u.ru_stime);
    f.emulated_s = seconds;
    f.peak_mb = static_cast<double>(u.ru_maxrss) / 1024;
    std::error_code ec;
    f.bytes = fs::file_size(measured, ec);
    return f;
}

void report(const std::string& what, const Figures& f) {
    std::printf("%-48s %6.2f MB %7.1f emulated s per wall s %7.1f per CPU s", what.c_str(),
                static_cast<double>(f.bytes) / 1e6, f.emulated_s / f.wall_s, f.emulated_s / f.cpu_s);
    if (f.peak_mb > 0) std::printf("  %4.0f MB at most", f.peak_mb);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // as the runner does
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    const std::string only = argc > 3 ? argv[3] : "";
    auto wanted = [&](const std::string& what) { return what.find(only) != std::string::npos; };
    std::printf("%.0f emulated s, VGA, digit 9, 25 frames a second, %u cores\n", seconds, output::WorkQueue::cores());
    // The runner first, while this process is small: a child counts the memory it had
    // before its exec as its own.
    const fs::path gif = dir / "bench_recording.gif", webp_file = dir / "bench_recording.webp";
    if (wanted("runner, --gif")) report("runner, --gif", run_capture(seconds, {"--gif", gif.string()}, gif));
    if (wanted("runner, --webp"))
        report("runner, --webp", run_capture(seconds, {"--webp", webp_file.string()}, webp_file));
    if (wanted("runner, --gif and --webp (WebP's size)"))
        report("runner, --gif and --webp (WebP's size)",
               run_capture(seconds, {"--gif", gif.string(), "--webp", webp_file.string()}, webp_file));
    fs::remove(gif);
    fs::remove(webp_file);
    if (wanted("pictures only")) {
        NoRecorder none;
        report("pictures only, no file", record(none, seconds, false, {}));
    }
    struct Case {
        std::string what;
        bool gif;
        bool title;
        output::WebpSettings webp;
        unsigned threads;  // 0: a thread a core
    };
    const output::WebpSettings webp;  // the defaults
    std::vector<Case> cases{
        {"GIF, 640 x 480", true, false, {}, 0},
        {"GIF, title first (720 x 540)", true, true, {}, 0},
        {"WebP, 640 x 480", false, false, webp, 0},
        {"WebP, title first (720 x 540)", false, true, webp, 0},
        {"WebP, 640 x 480, one thread", false, false, webp, 1},
    };
    const std::pair<int, float> efforts[] = {{0, 0},  {0, 100}, {1, 0},  {1, 25}, {2, 0}, {3, 0},
                                             {3, 25}, {4, 0},   {4, 75}, {5, 0},  {6, 0}};
    for (const auto& [method, effort] : efforts)
        cases.push_back({"WebP, 640 x 480, method " + std::to_string(method) + " effort " +
                             std::to_string(static_cast<int>(effort)),
                         false, false, output::WebpSettings{method, effort}, 0});
    for (const Case& c : cases) {
        if (!wanted(c.what)) continue;
        const fs::path file = dir / (c.gif ? "bench_recording.gif" : "bench_recording.webp");
        // As in the runner: one queue draws the pictures and encodes them.
        auto queue = std::make_shared<output::WorkQueue>(c.threads ? c.threads : output::WorkQueue::cores());
        std::string error;
        auto writer = c.gif ? output::open_gif_writer(file.string(), error, queue)
                            : output::open_webp_writer(file.string(), error, c.webp, queue);
        if (!writer) {
            std::fprintf(stderr, "bench_recording: %s\n", error.c_str());
            return 1;
        }
        output::AnimationRecorder recorder(std::move(writer));
        report(c.what, record(recorder, seconds, c.title, file, queue));
        fs::remove(file);
    }
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        // The heap keeps what a case frees for the next: the largest of them all, not
        // of one case (the runner's rows show one run's own).
        std::printf("largest memory use of this process, all cases: %.0f MB\n",
                    static_cast<double>(u.ru_maxrss) / 1024);
    }
    return 0;
}
