/*
 * Codes frames in parallel and writes them in order. frame() queues a job for each picture and
 * keeps its future in a deque; a worker codes the blocks with its thread's own encoder, and the
 * calling thread takes results from the front and appends them to the file. giflib writes only the
 * header and the trailer here. The header goes out before the first job is queued, because the
 * encoders copy the colour table chosen with it.
 */
#include "output/gif_writer.hpp"

#include <gif_lib.h>

#include <deque>
#include <future>
#include <vector>

#include "output/file_frame_writer.hpp"
#include "output/frame_diff.hpp"
#include "output/frame_timing.hpp"
#include "output/gif_blocks.hpp"
#include "output/work_queue.hpp"

namespace output {

namespace {

constexpr std::int64_t hundredth_ns = 10'000'000;
// The delay field has 16 bits: a picture shown for 700 s, 70000 ticks, is split into 65535 and
// 4465.
constexpr std::int64_t max_gif_delay = 65535;

struct Blocks {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

class GifWriter : public FileFrameWriter {
public:
    // LZW is the cost of a recording: frames are coded side by side on the queue's
    // threads, and at most twice as many wait.
    explicit GifWriter(std::shared_ptr<WorkQueue> queue)
        : queue_(queue ? std::move(queue) : std::make_shared<WorkQueue>(WorkQueue::cores())) {}

    bool open(const std::string& path, std::string& error) {
        if (!open_file(path, error)) return false;
        int err = 0;
        gif_ = EGifOpen(this, &GifWriter::output, &err);
        if (!gif_) {
            file().discard();
            error = this->path() + ": could not start the GIF";
            return false;
        }
        // GIF89a, which the control and application extensions need.
        EGifSetGifVersion(gif_, true);
        // Sized before any job runs: a later resize could move the slots while threads use them.
        encoders_.resize(queue_->threads());
        return true;
    }
    ~GifWriter() override {
        for (auto& w : waiting_) w.wait();  // the jobs refer to this writer
        int err = 0;
        if (gif_) EGifCloseFile(gif_, &err);  // its trailer goes to the temporary file, which then goes
    }

    std::int64_t tick_ns() const override { return hundredth_ns; }

    bool frame(std::shared_ptr<const picture::Frame> before, std::shared_ptr<const picture::Frame> now,
               std::int64_t from, std::int64_t to) override {
        if (failed()) return false;
        if (!wrote_screen_ && !write_screen(*now)) return false;
        // Blocks already coded are written without blocking. Only the front is looked at, so a
        // later frame that is done early waits its turn.
        while (!waiting_.empty() && waiting_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            if (!write_next()) return false;
        // With 4 threads a ninth waiting frame blocks until the oldest is written, which bounds
        // the pictures and coded bytes held in memory.
        while (waiting_.size() >= 2 * queue_->threads())
            if (!write_next()) return false;
        // A promise cannot be copied; holding it by shared_ptr keeps the job copyable.
        auto done = std::make_shared<std::promise<Blocks>>();
        waiting_.push_back(done->get_future());
        queue_->submit([this, before = std::move(before), now = std::move(now), from, to, done](unsigned thread) {
            Blocks b;
            auto& encoder = encoders_[thread];
            // Made in the thread's first job, when screen_ is filled and no longer changes, so
            // threads read it without a lock.
            if (!encoder) encoder = std::make_unique<GifBlocks>(width(), height(), screen_);
            b.ok = encoder->encode(*before, *now, delay_pieces(to - from, max_gif_delay), b.bytes, b.reason);
            done->set_value(std::move(b));
        });
        return true;
    }

    bool finish() override {
        while (!waiting_.empty())
            if (!write_next()) return false;
        int err = 0;
        const bool closed = EGifCloseFile(gif_, &err) == GIF_OK;  // the trailer
        // Cleared so that the destructor does not close it again.
        gif_ = nullptr;
        if (!closed) return fail_write();
        return commit();
    }

private:
    static int output(GifFileType* gif, const GifByteType* bytes, int n) {
        auto* self = static_cast<GifWriter*>(gif->UserData);
        // A count of 0 tells giflib that the write failed; fail_write then finds the reason in the
        // file.
        return self->file().write(bytes, static_cast<std::size_t>(n)) ? n : 0;
    }

    // A failed library call: the file's own error when a write failed, else ours.
    bool fail_write() { return file().failed() ? fail_with(file().error()) : fail("could not write the GIF"); }

    // The screen takes the first frame's colours as its table; then the loop.
    bool write_screen(const picture::Frame& first) {
        FrameChange whole;
        // Against an empty picture every pixel counts as changed, so this gathers all the frame's
        // colours, at most 255, leaving room for the transparent entry.
        diff_frames(picture::Frame{}, first, whole);
        if (whole.too_many_colours) return fail("more than 255 colours in one frame");
        screen_.colours = whole.colours;
        const GifMap map = make_gif_map(screen_);
        if (!map) return fail("out of memory");
        static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // The sub-block's id, 1, then the 16-bit loop count, where 0 means without end.
        static const GifByteType loop_forever[] = {1, 0, 0};
        if (EGifPutScreenDesc(gif_, width(), height(), 8, 0, map.get()) != GIF_OK ||
            EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif_, sizeof app, app) != GIF_OK ||
            EGifPutExtensionBlock(gif_, sizeof loop_forever, loop_forever) != GIF_OK ||
            EGifPutExtensionTrailer(gif_) != GIF_OK)
            return fail_write();
        wrote_screen_ = true;
        return true;
    }

    // The oldest frame's blocks, in order, once they are coded.
    bool write_next() {
        // Blocks until the job is done. A coding failure arrives as a reason and is recorded here,
        // on the calling thread, so error_ needs no lock.
        Blocks b = waiting_.front().get();
        waiting_.pop_front();
        if (!b.ok) return fail(b.reason);
        return write(b.bytes.data(), b.bytes.size());
    }

    GifFileType* gif_ = nullptr;
    bool wrote_screen_ = false;
    GifColours screen_;
    std::vector<std::unique_ptr<GifBlocks>> encoders_;  // one per thread, used by it alone
    // In frame order, the next to be written at the front.
    std::deque<std::future<Blocks>> waiting_;
    std::shared_ptr<WorkQueue> queue_;
};

}  // namespace

std::unique_ptr<FrameWriter> open_gif_writer(const std::string& path, std::string& error,
                                             std::shared_ptr<WorkQueue> queue) {
    auto w = std::make_unique<GifWriter>(std::move(queue));
    if (!w->open(path, error)) return nullptr;
    return w;
}

}  // namespace output
