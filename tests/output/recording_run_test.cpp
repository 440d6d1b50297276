// Recordings of real runs of the program on the emulated PC, read back: every
// sampled moment shows exactly what the monitor showed, the delays add up to the
// run, and the file is whole or not there at all.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string_view>

#include "app/program.hpp"
#include "decode_animation.hpp"
#include "frontends/common/key_script.hpp"
#include "frontends/headless/headless_host.hpp"
#include "output/frame_timing.hpp"
#include "output/recorder.hpp"
#include "output/sampling_host.hpp"
#include "output/work_queue.hpp"

namespace output {

// Where GoogleTest looks for how to show a format, beside the type.
static void PrintTo(Format f, std::ostream* os) { *os << (f == Format::gif ? "gif" : "webp"); }

}  // namespace output

namespace {

using rectest::hash_of;
using rectest::on_canvas;

namespace fs = std::filesystem;
using output::Format;

// Passes frames on and notes what each showed, as a hash of its canvas picture.
class Witness : public output::Recorder {
public:
    explicit Witness(output::Recorder& to) : to_(to) {}
    bool add(std::int64_t t, const picture::Frame& f) override {
        note(t, f);
        return to_.add(t, f);
    }
    // What the sampling host calls: the recorder may take the pixels.
    bool add_taking(std::int64_t t, picture::Frame& f) override {
        note(t, f);
        return to_.add_taking(t, f);
    }
    void note(std::int64_t t, const picture::Frame& f) {
        if (seen.empty()) {
            canvas_w = f.width == 720 ? 720 : 640;
            canvas_h = f.width == 720 ? 540 : 480;
        }
        sizes.insert({f.width, f.height});
        seen.push_back({t, hash_of(on_canvas(f, canvas_w, canvas_h)), f.rgb.empty() ? 0u : f.rgb[0]});
    }
    void set_frame_period(std::int64_t ns) override { to_.set_frame_period(ns); }
    bool finish(std::int64_t end) override { return to_.finish(end); }
    const std::string& error() const override { return to_.error(); }

    struct Seen {
        std::int64_t t;
        std::size_t hash;
        std::uint32_t corner;  // top left pixel: the background colour
    };
    std::vector<Seen> seen;
    std::set<std::pair<int, int>> sizes;
    int canvas_w = 0, canvas_h = 0;

private:
    output::Recorder& to_;
};

struct Recorded {
    pc::RunResult result;
    std::unique_ptr<pc::Machine> machine;
    bool recorder_ok = false;
};

Recorded record(output::Recorder& recorder, pc::Adapter adapter, std::vector<std::string> args, const std::string& keys,
                double until, std::shared_ptr<output::WorkQueue> queue = nullptr) {
    pc::Settings settings;
    settings.adapter = adapter;
    settings.clock = pc::CivilTime{1991, 5, 17, 12, 0, 0};
    Recorded run;
    run.machine = std::make_unique<pc::Machine>(settings);
    headless::HeadlessHost inner(static_cast<std::int64_t>(until * 1e9), frontends::parse_key_script(keys));
    output::SamplingHost host(inner, recorder, 25, std::move(queue));
    run.machine->set_host(&host);
    args.insert(args.begin(), "facetraglass");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    run.result = run.machine->run([&] { facetraglass_main(static_cast<int>(args.size()), argv.data()); }, nullptr);
    run.machine->set_host(nullptr);
    run.recorder_ok = host.ok() && recorder.finish(run.result.time_ns);
    return run;
}

std::int64_t tick_ns(Format f) { return f == Format::gif ? 10'000'000 : 1'000'000; }

rectest::AnimationInfo decode(Format f, const fs::path& p, const rectest::Shown& shown) {
    return f == Format::gif ? rectest::decode_gif(p.string(), shown) : rectest::decode_webp(p.string(), shown);
}

class RecordingRun : public testing::TestWithParam<Format> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("recording-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        file_ = dir_ / (GetParam() == Format::gif ? "run.gif" : "run.webp");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::unique_ptr<output::Recorder> open() {
        std::string error;
        auto r = output::open_recorder(GetParam(), file_.string(), error);
        EXPECT_TRUE(r) << error;
        return r;
    }

    // Every sampled moment, at its tick, shows what was fed for it; a frame fed
    // within the same tick as the next is overtaken by it; a picture fed at the end
    // shows from a frame before it. The last frame lasts.
    void expect_shows_every_moment(const Witness& w, std::int64_t end_ns) {
        const std::int64_t tick = tick_ns(GetParam());
        const std::int64_t t0 = output::tick_at(w.seen.front().t, tick);
        const std::int64_t end = output::tick_at(end_ns, tick) - t0;
        const std::int64_t a_frame_before =
            std::max<std::int64_t>(0, output::tick_at(end_ns - 1'000'000'000 / 25, tick) - t0);
        std::vector<std::pair<std::int64_t, std::size_t>> due;  // tick, hash
        for (std::size_t i = 0; i < w.seen.size(); ++i) {
            std::int64_t at = output::tick_at(w.seen[i].t, tick) - t0;
            if (at >= end && !due.empty() && due.back().second != w.seen[i].hash) at = a_frame_before;
            while (!due.empty() && due.back().first >= at) due.pop_back();
            due.push_back({at, w.seen[i].hash});
        }
        struct Decoded {
            std::int64_t from, to;
            std::size_t hash;
        };
        std::vector<Decoded> frames;
        const auto info =
            decode(GetParam(), file_, [&](std::int64_t from, std::int64_t to, const picture::Frame& canvas) {
                frames.push_back({from, to, hash_of(canvas)});
            });
        ASSERT_FALSE(frames.empty());
        EXPECT_GT(frames.back().to, frames.back().from) << "the last frame has no time";
        // At tick T a viewer shows the last frame that starts at or before T.
        std::size_t k = 0;
        for (const auto& [at, hash] : due) {
            while (k + 1 < frames.size() && frames[k + 1].from <= at) ++k;
            ASSERT_LT(k, frames.size());
            EXPECT_EQ(frames[k].hash, hash) << "the moment at tick " << at << " shows another picture";
        }
        ASSERT_TRUE(info.ok);
        EXPECT_EQ(info.width, w.canvas_w);
        EXPECT_EQ(info.height, w.canvas_h);
        EXPECT_EQ(info.loop_count, 0);
        EXPECT_EQ(info.total_ticks, output::tick_at(end_ns, tick) - t0);
        EXPECT_TRUE(info.keeps_every_frame);
        EXPECT_TRUE(info.local_tables_at_most_17);
    }

    fs::path dir_, file_;
};

TEST_P(RecordingRun, TitlePaletteChangeAndHelpWindowShowAtEveryMoment) {
    // Pictures drawn on the machine's thread, and drawn from copies on the encoders'.
    for (const auto& queue : {std::shared_ptr<output::WorkQueue>(), std::make_shared<output::WorkQueue>(4)}) {
        auto recorder = open();
        Witness w(*recorder);
        // Title screen, a key into graphics, the next background colour, the help
        // window opened and closed.
        const Recorded run = record(w, pc::Adapter::vga, {}, "2:x 2.6:b 3.2:i 3.8:y", 4.5, queue);
        ASSERT_TRUE(run.recorder_ok) << recorder->error();
        EXPECT_TRUE(w.sizes.count({720, 400}));
        EXPECT_TRUE(w.sizes.count({640, 480}));
        std::set<std::uint32_t> backgrounds;
        for (const auto& s : w.seen)
            if (s.t > 2'300'000'000) backgrounds.insert(s.corner);
        EXPECT_GE(backgrounds.size(), 2u) << "the background colour never changed";
        expect_shows_every_moment(w, run.result.time_ns);
        EXPECT_TRUE(fs::exists(file_));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1)
            << "a temporary file is left";
    }
}

TEST_P(RecordingRun, EndedEarlyTheRecordingIsWholeUpToTheEnd) {
    auto recorder = open();
    Witness w(*recorder);
    const Recorded run = record(w, pc::Adapter::vga, {}, "1.3:<ctrl+c>", 10);
    ASSERT_EQ(run.result.reason, pc::EndReason::break_key);
    ASSERT_TRUE(run.recorder_ok) << recorder->error();
    expect_shows_every_moment(w, run.result.time_ns);
}

TEST_P(RecordingRun, LastFrameIsTheScreenshotWhereTheCanvasSizeHolds) {
    // On EGA the title's text mode and the graphics mode both show at 640 x 480.
    auto recorder = open();
    Witness w(*recorder);
    const Recorded run = record(w, pc::Adapter::ega, {}, "1:x", 2.3);
    ASSERT_TRUE(run.recorder_ok) << recorder->error();
    picture::Frame native, png;
    picture::render_screen(*run.machine,
                             static_cast<std::uint64_t>(run.result.time_ns / run.machine->frame_period_ns()), native);
    picture::stretch_to_4_3(native, png);
    std::size_t last = 0;
    decode(GetParam(), file_,
           [&](std::int64_t, std::int64_t, const picture::Frame& canvas) { last = hash_of(canvas); });
    EXPECT_EQ(last, hash_of(png));
}

// The power-on screen is not the program's picture: the animation starts with the
// program's first screen, shown from time 0, and that screen sets the canvas.
TEST_P(RecordingRun, StartsWithTheProgramsFirstScreenFromTimeZero) {
    struct Case {
        std::vector<std::string> args;
        int width, height;
    };
    const Case cases[] = {{{"9"}, 640, 480}, {{}, 720, 540}};
    for (const Case& c : cases) {
        auto recorder = open();
        Witness w(*recorder);
        const Recorded run = record(w, pc::Adapter::vga, c.args, "", 1.5);
        ASSERT_TRUE(run.recorder_ok) << recorder->error();
        ASSERT_FALSE(w.seen.empty());
        EXPECT_EQ(w.seen.front().t, 0);
        std::int64_t first_from = -1, total = 0;
        std::size_t first_hash = 0;
        const auto info = decode(GetParam(), file_, [&](std::int64_t from, std::int64_t, const picture::Frame& f) {
            if (first_from < 0) {
                first_from = from;
                first_hash = hash_of(f);
            }
        });
        total = info.total_ticks;
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(first_from, 0);
        EXPECT_EQ(first_hash, w.seen.front().hash);
        EXPECT_EQ(total, output::tick_at(run.result.time_ns, tick_ns(GetParam())));
        // Not the blank text screen of power-on: the program's mode or its title.
        const picture::Frame blank = [] {
            pc::Machine m{pc::Settings{}};
            picture::Frame native;
            picture::render_screen(m, 8, native);  // a frame number with the cursor off
            return on_canvas(native, 720, 540);
        }();
        EXPECT_NE(first_hash, hash_of(blank));
    }
}

// However a run ends, the delays add up to it and the last frame, the picture at
// the end, shows for a while. A lone picture shows for a frame's time in a GIF; in
// a WebP it is a still picture, shown for as long as a viewer is open.
TEST_P(RecordingRun, EveryRunEndsOnAFrameThatShows) {
    struct Case {
        std::vector<std::string> args;
        double until;
        std::int64_t want_ms;  // the delays' sum
        bool lone;             // one picture only
    };
    const Case cases[] = {
        {{"9"}, 2.0, 2000, false},    // on a sample
        {{"9"}, 2.01, 2010, false},   // a tick past one
        {{"9"}, 2.002, 2002, false},  // within a GIF's tick of one
        {{}, 1.5, 1500, false},       // the title, its cursor blinking
        {{"9"}, 0.02, 20, true},      // shorter than a frame: the picture at the end throughout
        {{"9"}, 0, 40, true},         // no time at all: a frame's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("until " + std::to_string(c.until));
        auto recorder = open();
        const Recorded run = record(*recorder, pc::Adapter::vga, c.args, "", c.until);
        ASSERT_TRUE(run.recorder_ok) << recorder->error();
        std::int64_t last_from = 0, last_to = 0;
        const auto info = decode(GetParam(), file_, [&](std::int64_t from, std::int64_t to, const picture::Frame&) {
            last_from = from;
            last_to = to;
        });
        ASSERT_TRUE(info.ok);
        if (c.lone) { EXPECT_EQ(info.frames, 1); }
        if (c.lone && GetParam() == Format::webp) {
            EXPECT_EQ(info.total_ticks, 0) << "not a still picture";
            continue;
        }
        EXPECT_EQ(info.total_ticks, output::tick_at(c.want_ms * 1'000'000, tick_ns(GetParam())));
        EXPECT_GT(last_to, last_from) << "the last frame has no time";
    }
}

// A still longer than a format's longest delay (GIF 655.35 s, WebP 4.6 hours) is
// carried on by frames that change nothing, and keeps its time.
TEST_P(RecordingRun, ALongStillKeepsItsTime) {
    auto recorder = open();
    const auto picture = [](std::uint32_t colour) {
        picture::Frame f{640, 480, std::vector<std::uint32_t>(640u * 480, 0x000000)};
        for (int y = 100; y < 200; ++y)
            for (int x = 50; x < 90; ++x) f.rgb[static_cast<std::size_t>(y) * 640 + x] = colour;
        return f;
    };
    constexpr std::int64_t s = 1'000'000'000;
    const picture::Frame a = picture(0xFF0000), b = picture(0x00FF00);
    ASSERT_TRUE(recorder->add(0, a));
    ASSERT_TRUE(recorder->add(20'000 * s, b));
    ASSERT_TRUE(recorder->finish(20'001 * s)) << recorder->error();
    const std::int64_t tick = tick_ns(GetParam());
    std::vector<std::pair<std::int64_t, std::size_t>> shown;  // from, picture
    const auto info = decode(GetParam(), file_, [&](std::int64_t from, std::int64_t, const picture::Frame& f) {
        shown.push_back({from, hash_of(f)});
    });
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.total_ticks, 20'001 * s / tick);
    EXPECT_GT(shown.size(), 2u);
    for (const auto& [from, hash] : shown)
        EXPECT_EQ(hash, from < 20'000 * s / tick ? hash_of(a) : hash_of(b)) << "at tick " << from;
}

TEST_P(RecordingRun, AFailedWriteLeavesNoFileAndOneLine) {
    auto recorder = open();
    // The file system refuses to let the file grow past 20 KB.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 20'000;
    setrlimit(RLIMIT_FSIZE, &small);
    const Recorded run = record(*recorder, pc::Adapter::vga, {"9"}, "", 3);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(run.recorder_ok);
    const std::string& e = recorder->error();
    EXPECT_EQ(e.rfind(file_.string() + ": ", 0), 0u) << e;
    EXPECT_EQ(e.find('\n'), std::string::npos) << e;
    recorder.reset();
    EXPECT_TRUE(fs::is_empty(dir_)) << "a file is left behind";
}

TEST_P(RecordingRun, AFolderThatIsNotThereFailsAtOnce) {
    std::string error;
    EXPECT_FALSE(output::open_recorder(GetParam(), (dir_ / "no" / "run.x").string(), error));
    EXPECT_EQ(error.rfind((dir_ / "no" / "run.x").string() + ": ", 0), 0u) << error;
}

TEST_P(RecordingRun, NothingRecordedIsAnErrorAndNoFile) {
    auto recorder = open();
    EXPECT_FALSE(recorder->finish(0));
    EXPECT_NE(recorder->error().find("nothing was recorded"), std::string::npos);
    recorder.reset();
    EXPECT_TRUE(fs::is_empty(dir_));
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordingRun, testing::Values(Format::gif, Format::webp),
                         [](const auto& p) { return p.param == Format::gif ? "gif" : "webp"; });

}  // namespace
