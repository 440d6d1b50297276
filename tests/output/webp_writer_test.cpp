// The WebP writer streams its frames into the file and writes the header over at
// the end: the file is byte for byte what libwebp's muxer assembles from the same
// coded frames, wherever it goes, and it grows while the recording runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webp/mux.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "decode_animation.hpp"
#include "output/frame_timing.hpp"
#include "output/webp_container.hpp"
#include "output/webp_frame.hpp"
#include "output/webp_writer.hpp"

namespace {

namespace fs = std::filesystem;
using Picture = std::shared_ptr<const picture::Frame>;

constexpr int canvas_w = 64, canvas_h = 48;
// The largest duration the 24-bit field of an animation frame holds, 16777215 ms; a longer delay
// has to be split over several frames.
constexpr std::int64_t max_duration = (1 << 24) - 1;

// A canvas with a few squares of colour, one set of them a step.
Picture picture(int step) {
    auto f = std::make_shared<picture::Frame>();
    f->width = canvas_w;
    f->height = canvas_h;
    f->rgb.assign(static_cast<std::size_t>(canvas_w) * canvas_h, 0x000040);
    for (int k = 0; k <= step; ++k) {
        // The remainders keep each 9 x 9 square inside the canvas: x0 stays below 55 and y0 below
        // 39, so square 5 has its corner at 65 % 55 = 10 and 35. Squares 0 to step are all drawn
        // again, which makes a picture the one before it plus one square, a small change for the
        // coder to find.
        const int x0 = (k * 13) % (canvas_w - 9), y0 = (k * 7) % (canvas_h - 9);
        for (int y = y0; y < y0 + 9; ++y)
            for (int x = x0; x < x0 + 9; ++x)
                f->rgb[static_cast<std::size_t>(y) * canvas_w + x] = 0x102030u * static_cast<std::uint32_t>(k + 1);
    }
    return f;
}

// Colours no coder can squeeze much: a few kilobytes a frame.
Picture noise(std::uint32_t seed) {
    auto f = std::make_shared<picture::Frame>();
    f->width = canvas_w;
    f->height = canvas_h;
    for (int i = 0; i < canvas_w * canvas_h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low byte leaves a 24-bit colour and loses the generator's lowest bits,
        // which repeat soonest.
        f->rgb.push_back(seed >> 8);
    }
    return f;
}

struct Shown {
    Picture now;
    std::int64_t from, to;  // milliseconds
};

// The frames of a recording: a picture a step, each shown for its delay.
std::vector<Shown> frames_of(const std::vector<std::int64_t>& delays) {
    std::vector<Shown> out;
    std::int64_t t = 0;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        // Each frame starts where the last one ended: delays of 120 and 40 become 0 to 120 and 120
        // to 160.
        out.push_back({picture(static_cast<int>(i)), t, t + delays[i]});
        t += delays[i];
    }
    return out;
}

// What the muxer makes of the same frames, coded the same way.
std::vector<std::uint8_t> assembled_by_the_muxer(const std::vector<Shown>& frames) {
    std::vector<output::WebpFrame> coded;
    std::string reason;
    picture::Frame none;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        coded.emplace_back();
        // Each frame is coded against the one before it and the first against an empty picture,
        // just as write() hands them to the writer; another pairing could give other bytes.
        EXPECT_TRUE(output::encode_webp_frame(i ? *frames[i - 1].now : none, *frames[i].now, {}, coded.back(), reason))
            << reason;
    }
    output::WebpFrame filler;
    EXPECT_TRUE(output::encode_webp_filler(filler, reason)) << reason;
    WebPMux* mux = WebPMuxNew();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A delay over the limit takes several muxer frames: the first piece carries the coded
        // picture, the others the filler. The delay of 3 * max_duration + 5 cannot fit in fewer
        // than four pieces.
        const auto pieces = output::delay_pieces(frames[i].to - frames[i].from, max_duration);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const output::WebpFrame& f = k == 0 ? coded[i] : filler;
            WebPMuxFrameInfo info{};
            info.bitstream = WebPData{f.bytes.data(), f.bytes.size()};
            info.x_offset = f.x;
            info.y_offset = f.y;
            info.duration = static_cast<int>(pieces[k]);
            info.id = WEBP_CHUNK_ANMF;
            info.dispose_method = WEBP_MUX_DISPOSE_NONE;
            info.blend_method = f.blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
            // The last argument has the muxer copy the bitstream, so it does not hold on to the
            // frame's own bytes.
            EXPECT_EQ(WebPMuxPushFrame(mux, &info, 1), WEBP_MUX_OK);
        }
    }
    const WebPMuxAnimParams params{0xFF000000u, 0};
    EXPECT_EQ(WebPMuxSetCanvasSize(mux, canvas_w, canvas_h), WEBP_MUX_OK);
    EXPECT_EQ(WebPMuxSetAnimationParams(mux, &params), WEBP_MUX_OK);
    WebPData data;
    WebPDataInit(&data);
    EXPECT_EQ(WebPMuxAssemble(mux, &data), WEBP_MUX_OK);
    // The assembled bytes are libwebp's allocation and go with WebPDataClear, so they are copied
    // first.
    std::vector<std::uint8_t> out(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    WebPMuxDelete(mux);
    return out;
}

std::vector<std::uint8_t> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void spill(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is decoded.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A decoded frame cut down to its times and a hash of its canvas, enough to compare two recordings
// frame by frame.
struct Decoded {
    std::int64_t from, to;
    std::size_t hash;
    friend bool operator==(const Decoded&, const Decoded&) = default;
};

std::vector<Decoded> decoded(const fs::path& p) {
    std::vector<Decoded> out;
    const auto info = rectest::decode_webp(p.string(), [&](std::int64_t from, std::int64_t to, const auto& canvas) {
        out.push_back({from, to, rectest::hash_of(canvas)});
    });
    EXPECT_TRUE(info.ok) << p;
    return out;
}

class WebpWriterTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes whole.
        dir_ = fs::temp_directory_path() / ("webp-writer-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the frames to `path`; true when every step succeeded.
    static bool write(const std::string& path, const std::vector<Shown>& frames,
                      std::shared_ptr<output::WorkQueue> queue = nullptr) {
        std::string error;
        // The calls go in a fixed order: open, start, one frame call for each picture in time
        // order, finish. The first failure stops the rest, and finish runs only after every frame
        // was accepted.
        auto w = output::open_webp_writer(path, error, {}, std::move(queue));
        if (!w) {
            ADD_FAILURE() << error;
            return false;
        }
        bool ok = w->start(canvas_w, canvas_h);
        const auto none = std::make_shared<const picture::Frame>();
        for (std::size_t i = 0; ok && i < frames.size(); ++i)
            ok = w->frame(i ? frames[i - 1].now : none, frames[i].now, frames[i].from, frames[i].to);
        ok = ok && w->finish();
        EXPECT_TRUE(ok) << w->error();
        return ok;
    }

    fs::path dir_;
};

// Where the file goes, and what comes before it there.
enum class Target { new_file, pipe, descriptor_past_other_bytes, descriptor_appending };

struct Case {
    const char* what;
    std::vector<std::int64_t> delays;
};

// The last case has a single picture but needs at least two muxer frames, as max_duration + 1 does
// not fit in one.
const Case cases[] = {
    {"one frame: a still picture", {40}},
    {"two frames", {120, 40}},
    {"many frames, the last of none", {0, 40, 40, 30, 50, 40, 1000, 40, 0}},
    {"a delay past 24 bits: frames that carry time", {40, 3 * max_duration + 5, 40}},
    {"a lone frame past 24 bits", {max_duration + 1}},
};

TEST_F(WebpWriterTest, TheFileIsWhatTheMuxerAssemblesWhereverItGoes) {
    const std::string prefix = "earlier output\n";
    for (const Case& c : cases)
        for (const Target target :
             {Target::new_file, Target::pipe, Target::descriptor_past_other_bytes, Target::descriptor_appending}) {
            SCOPED_TRACE(std::string(c.what) + ", target " + std::to_string(static_cast<int>(target)));
            const auto frames = frames_of(c.delays);
            const auto want = assembled_by_the_muxer(frames);
            const fs::path out = dir_ / "out.webp";
            // The appending target opens without O_TRUNC, so a file left by the previous round
            // would stand before the prefix.
            fs::remove(out);
            std::vector<std::uint8_t> got;
            if (target == Target::new_file) {
                ASSERT_TRUE(write(out.string(), frames));
                got = slurp(out);
            } else if (target == Target::pipe) {
                int p[2];
                ASSERT_EQ(::pipe(p), 0);
                // A pipe holds a limited amount, so it is drained while the writer runs; otherwise
                // a large enough file would block the writer for good.
                std::thread reader([&] {
                    char buf[4096];
                    for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;) got.insert(got.end(), buf, buf + n);
                });
                // The path names the open descriptor, so the writer reaches the pipe as if it were
                // a file. The result is only asserted after the join: returning early with the
                // thread still joinable would end the whole process.
                const bool ok = write("/proc/self/fd/" + std::to_string(p[1]), frames);
                ::close(p[1]);
                // Our write end has to be closed before this, or read() would wait for more
                // instead of giving 0 and the join would not return. Only after it may this thread
                // look at `got`.
                reader.join();
                ::close(p[0]);
                ASSERT_TRUE(ok);
            } else {
                // As a shell's > or >> hands the runner its standard output.
                const int flags = O_WRONLY | O_CREAT | (target == Target::descriptor_appending ? O_APPEND : O_TRUNC);
                const int fd = ::open(out.c_str(), flags, 0644);
                ASSERT_GE(fd, 0);
                // Moves the file offset to 15, so the recording has to start there, and the header
                // written at the end has to land there too, not at 0.
                ASSERT_EQ(::write(fd, prefix.data(), prefix.size()), static_cast<ssize_t>(prefix.size()));
                const bool ok = write("/proc/self/fd/" + std::to_string(fd), frames);
                ::close(fd);
                ASSERT_TRUE(ok);
                got = slurp(out);
                ASSERT_GE(got.size(), prefix.size());
                EXPECT_EQ(std::string(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(prefix.size())), prefix);
                got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
            }
            // Decoded first: a fault in pixels or timing reads better than one in bytes.
            spill(dir_ / "want.webp", want);
            spill(dir_ / "got.webp", got);
            EXPECT_EQ(decoded(dir_ / "got.webp"), decoded(dir_ / "want.webp"));
            EXPECT_TRUE(got == want) << got.size() << " bytes, the muxer's " << want.size();
        }
}

TEST_F(WebpWriterTest, FramesReachTheFileWhileTheRecordingRuns) {
    const fs::path out = dir_ / "growing.webp";
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    std::string error;
    auto w = output::open_webp_writer("/proc/self/fd/" + std::to_string(fd), error, {},
                                      std::make_shared<output::WorkQueue>(1));
    ASSERT_TRUE(w) << error;
    ASSERT_TRUE(w->start(canvas_w, canvas_h));
    Picture before = std::make_shared<const picture::Frame>();
    constexpr int frames = 40;
    for (int i = 0; i < frames; ++i) {
        // A new seed for each picture, so nearly every pixel changes and no frame shrinks to a
        // small difference.
        Picture now = noise(static_cast<std::uint32_t>(i));
        ASSERT_TRUE(w->frame(before, now, i * 40, i * 40 + 40));
        before = now;
    }
    // No more than a few frames wait to be coded; those before are in the file.
    struct stat running {
    }, finished{};
    // The size has to be taken before finish(), since afterwards the file is whole however late
    // its frames were written.
    ASSERT_EQ(::fstat(fd, &running), 0);
    ASSERT_TRUE(w->finish()) << w->error();
    ASSERT_EQ(::fstat(fd, &finished), 0);
    ::close(fd);
    // With 40 frames of about equal size, three quarters is some 30 of them, so a writer that kept
    // everything until finish() fails here.
    EXPECT_GT(running.st_size, finished.st_size * 3 / 4) << "of " << finished.st_size << " bytes";
}

TEST(WebpContainer, AFrameIsOneLosslessChunkOrRefused) {
    output::WebpFrame f;
    std::string reason;
    ASSERT_TRUE(output::encode_webp_frame(picture::Frame{}, *picture(2), {}, f, reason)) << reason;
    output::WebpFrameInfo info;
    ASSERT_TRUE(output::webp_frame_info(f.bytes, info));
    EXPECT_EQ(info.width, canvas_w);
    EXPECT_EQ(info.height, canvas_h);
    EXPECT_FALSE(info.alpha);
    output::WebpFrame filler;
    ASSERT_TRUE(output::encode_webp_filler(filler, reason)) << reason;
    ASSERT_TRUE(output::webp_frame_info(filler.bytes, info));
    EXPECT_EQ(info.width, 1);
    EXPECT_TRUE(info.alpha);

    struct Case {
        const char* what;
        // Damages one thing in a copy of the frame that was accepted above.
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // The offsets follow the RIFF layout: file size from 4, chunk name at 12 to 15, chunk size
    // from 16, then the data with its signature byte at 20. A space at 15 turns the name VP8L into
    // that of the lossy chunk, and 16 bytes end right after the name.
    const Case cases[] = {
        {"cut short", [](auto& b) { b.resize(b.size() - 1); }},
        {"only a header", [](auto& b) { b.resize(16); }},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }},
        {"a lossy chunk", [](auto& b) { b[15] = ' '; }},
        {"a RIFF size that is not the file's", [](auto& b) { ++b[4]; }},
        {"a chunk size that is not the file's", [](auto& b) { b[16] = static_cast<std::uint8_t>(b[16] + 2); }},
        {"no VP8L signature", [](auto& b) { b[20] = 0; }},
    };
    for (const Case& c : cases) {
        auto bytes = f.bytes;
        c.spoil(bytes);
        EXPECT_FALSE(output::webp_frame_info(bytes, info)) << c.what;
    }
}

}  // namespace
