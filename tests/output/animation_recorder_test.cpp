// What the recorder hands a format's writer for a run: every picture with its
// delay in the format's ticks, the delays adding up to the run, and a last frame
// that shows.
#include <gtest/gtest.h>

#include <ostream>

#include "output/animation_recorder.hpp"
#include "output/frame_timing.hpp"

namespace {

constexpr std::int64_t ms = 1'000'000;
constexpr std::int64_t hundredth = 10 * ms;

// from and to count the writer's ticks, not nanoseconds. A frame ends where the next begins: {1,
// 0, 4} is followed by one from 4.
struct Written {
    std::uint32_t picture;  // its colour
    std::int64_t from, to;
    friend bool operator==(const Written&, const Written&) = default;
};

std::ostream& operator<<(std::ostream& os, const Written& w) {
    return os << "{" << w.picture << ", " << w.from << ", " << w.to << "}";
}

// Notes what it is handed.
class NotingWriter : public output::FrameWriter {
public:
    // out is kept by reference and must outlive the writer. In record() it is declared before the
    // recorder that owns the writer, so it is destroyed later.
    NotingWriter(std::int64_t tick_ns, std::vector<Written>& out) : tick_ns_(tick_ns), out_(out) {}
    std::int64_t tick_ns() const override { return tick_ns_; }
    bool start(int, int) override { return true; }
    bool frame(std::shared_ptr<const picture::Frame>, std::shared_ptr<const picture::Frame> now, std::int64_t from,
               std::int64_t to) override {
        // Test pictures have a single colour, so the first pixel is enough to tell them apart.
        out_.push_back({now->rgb[0], from, to});
        return true;
    }
    bool finish() override { return true; }
    std::string error() const override { return {}; }
    const std::string& path() const override { return path_; }

private:
    std::int64_t tick_ns_;
    std::vector<Written>& out_;
    std::string path_ = "noted";
};

picture::Frame picture(std::uint32_t colour) {
    return picture::Frame{64, 48, std::vector<std::uint32_t>(64u * 48, colour)};
}

struct Sample {
    std::int64_t t_ns;
    std::uint32_t picture;
};

// Samples at `fps` from 0 to `until_ns` (the last one at it), a new picture each, as
// the sampling host takes a run that draws all the time; then one at the end.
std::vector<Sample> every_frame(int fps, std::int64_t until_ns, std::int64_t end_ns) {
    std::vector<Sample> out;
    // Times are worked out from k afresh, so rounding does not add up: 30 frames a second gives 0,
    // 33,333,333, 66,666,666 and exactly 100,000,000 ns.
    for (std::int64_t k = 0; k * 1'000'000'000 / fps <= until_ns; ++k)
        out.push_back({k * 1'000'000'000 / fps, static_cast<std::uint32_t>(k + 1)});
    // When the last sample already falls on the end, no closing one is added; otherwise picture
    // 1000 marks the end.
    if (end_ns > out.back().t_ns) out.push_back({end_ns, 1000});
    return out;
}

std::vector<Written> record(std::int64_t tick_ns, int fps, const std::vector<Sample>& samples, std::int64_t end_ns) {
    std::vector<Written> out;
    output::AnimationRecorder r(std::make_unique<NotingWriter>(tick_ns, out));
    r.set_frame_period(1'000'000'000 / fps);
    for (const Sample& s : samples) {
        picture::Frame f = picture(s.picture);
        EXPECT_TRUE(r.add_taking(s.t_ns, f));
    }
    // The notes are complete only after finish, because the end decides how the last frames are
    // cut.
    EXPECT_TRUE(r.finish(end_ns));
    return out;
}

TEST(AnimationRecorder, TheLastFrameShowsAndTheDelaysAddUpToTheRun) {
    struct Case {
        const char* what;
        std::int64_t tick_ns;
        int fps;
        std::vector<Sample> samples;
        std::int64_t end_ns;
        std::vector<Written> want;
    };
    // In the first case samples 1 to 5 fall at 0, 40, 80, 120 and 160 ms. Picture 5 arrives at the
    // end with no time left, so it takes ticks 12 to 16 and picture 4 is dropped. In the second,
    // the last frame needs 4 ticks before 13: it starts at 9, cuts picture 3 to one tick and drops
    // picture 4.
    const Case cases[] = {
        {"the end on a sample: the last picture takes the frame before it",
         hundredth,
         25,
         every_frame(25, 160 * ms, 160 * ms),
         160 * ms,
         {{1, 0, 4}, {2, 4, 8}, {3, 8, 12}, {5, 12, 16}}},
        {"the end between samples: the frame's time before it, from two pictures",
         hundredth,
         25,
         every_frame(25, 120 * ms, 130 * ms),
         130 * ms,
         {{1, 0, 4}, {2, 4, 8}, {3, 8, 9}, {1000, 9, 13}}},
        {"the picture at the end as before it: the last lasts to the end",
         hundredth,
         25,
         {{0, 1}, {40 * ms, 2}, {80 * ms, 3}, {100 * ms, 3}},
         100 * ms,
         {{1, 0, 4}, {2, 4, 8}, {3, 8, 10}}},
        {"a still: one frame to the end", hundredth, 25, {{0, 7}, {90 * ms, 7}}, 90 * ms, {{7, 0, 9}}},
        {"a lone picture at the end: a frame's time", hundredth, 25, {{0, 7}}, 0, {{7, 0, 4}}},
        {"a run shorter than a frame: the picture at the end throughout",
         hundredth,
         25,
         {{0, 1}, {20 * ms, 2}},
         20 * ms,
         {{2, 0, 2}}},
        {"30 frames a second in hundredths",
         hundredth,
         30,
         every_frame(30, 100 * ms, 100 * ms),
         100 * ms,
         {{1, 0, 3}, {2, 3, 7}, {4, 7, 10}}},
        {"30 frames a second in milliseconds",
         ms,
         30,
         every_frame(30, 100 * ms, 100 * ms),
         100 * ms,
         {{1, 0, 33}, {2, 33, 67}, {4, 67, 100}}},
        {"50 frames a second, the end a tick after a sample",
         hundredth,
         50,
         every_frame(50, 60 * ms, 70 * ms),
         70 * ms,
         {{1, 0, 2}, {2, 2, 4}, {3, 4, 5}, {1000, 5, 7}}},
    };
    for (const Case& c : cases) {
        const auto got = record(c.tick_ns, c.fps, c.samples, c.end_ns);
        EXPECT_EQ(got, c.want) << c.what;
    }
}

TEST(AnimationRecorder, LongRunsEndAlike) {
    // Frames are handed on long before the end: the end still finds the ones it
    // shortens.
    struct Case {
        std::int64_t tick_ns;
        int fps;
        std::int64_t end_ns;
    };
    // The ends differ on purpose: 60,000 ms falls on a sample at 25, 30 and 7 frames a second,
    // while 60,010 at 25 and 60,001 at 50 fall between samples and add a closing picture.
    const Case cases[] = {{hundredth, 25, 60'000 * ms}, {hundredth, 25, 60'010 * ms}, {ms, 25, 60'000 * ms},
                          {hundredth, 30, 60'000 * ms}, {ms, 50, 60'001 * ms},        {hundredth, 7, 60'000 * ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, end " + std::to_string(c.end_ns));
        const auto got = record(c.tick_ns, c.fps, every_frame(c.fps, c.end_ns, c.end_ns), c.end_ns);
        ASSERT_FALSE(got.empty());
        // Neighbouring frames must meet without gap or overlap; with the checks on the first start
        // and the last end, the delays then add up to the run.
        for (std::size_t i = 0; i + 1 < got.size(); ++i) EXPECT_EQ(got[i].to, got[i + 1].from) << i;
        EXPECT_EQ(got.front().from, 0);
        EXPECT_EQ(got.back().to, output::tick_at(c.end_ns, c.tick_ns));
        const std::int64_t frame = output::tick_at(1'000'000'000 / c.fps, c.tick_ns);
        // One tick of tolerance, since both ends of the last frame are rounded to ticks: at 30
        // frames a second a frame is 3.33 hundredths long.
        EXPECT_GE(got.back().to - got.back().from, frame - 1);
        // A frame of no length would be a picture that never shows, so rounding and cutting must
        // leave at least one tick.
        for (const Written& w : got) EXPECT_GT(w.to, w.from) << w;
    }
}

}  // namespace
