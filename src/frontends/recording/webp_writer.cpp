/*
 * Writes a lossless WebP animation by coding frames on a work queue while the caller goes on
 * handing them in. Each frame() call queues a job and keeps its future; finished ones are moved,
 * oldest first, to the list of coded frames. finish() waits for the rest, assembles the file in
 * memory, then writes and commits it. A job's failure is noticed when its turn comes at the head,
 * not when it happens.
 */
#include "frontends/recording/webp_writer.hpp"

#include <webp/mux.h>

#include <deque>
#include <future>

#include "frontends/common/atomic_file.hpp"
#include "frontends/recording/file_frame_writer.hpp"
#include "frontends/recording/frame_timing.hpp"
#include "frontends/recording/webp_frame.hpp"

namespace recording {

namespace {

constexpr std::int64_t millisecond_ns = 1'000'000;
// 16,777,215 ms, about 4 hours 39 minutes; a longer delay takes several frames.
constexpr std::int64_t max_webp_duration = (1 << 24) - 1;  // a frame's duration has 24 bits

struct Encoded {
    bool ok = false;
    WebpFrame frame;
    std::string reason;
};

// The times stay beside the future, so the job itself needs to know nothing of timing.
struct Waiting {
    std::future<Encoded> done;
    std::int64_t from = 0, to = 0;
};

struct Coded {
    WebpFrame frame;
    std::int64_t from = 0, to = 0;
};

class WebpWriter : public FileFrameWriter {
public:
    WebpWriter(const WebpSettings& settings, std::shared_ptr<WorkQueue> queue)
        : settings_(settings), queue_(queue ? std::move(queue) : std::make_shared<WorkQueue>(WorkQueue::cores())) {}
    ~WebpWriter() override {
        for (auto& w : waiting_) w.done.wait();  // the jobs refer to this writer
    }

    bool open(const std::string& path, std::string& error) {
        if (!valid_webp_settings(settings_)) {
            error = frontends::AtomicFile::shown(path) + ": bad WebP settings";
            return false;
        }
        return open_file(path, error);
    }

    std::int64_t tick_ns() const override { return millisecond_ns; }

    bool frame(std::shared_ptr<const frontends::Frame> before, std::shared_ptr<const frontends::Frame> now,
               std::int64_t from, std::int64_t to) override {
        if (failed()) return false;
        // Takes in what is ready at the head without blocking, so that a failure there is noticed
        // soon.
        while (!waiting_.empty() &&
               waiting_.front().done.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            if (!collect()) return false;
        // Frames take unequal time: enough wait that a slow one at the head does not
        // leave threads idle behind it.
        while (waiting_.size() >= 4 * queue_->threads())
            if (!collect()) return false;
        // Shared because std::function needs a copyable job and a promise can only be moved.
        auto done = std::make_shared<std::promise<Encoded>>();
        waiting_.push_back({done->get_future(), from, to});
        // The job holds its own settings and both frames, so they live until it has run even if
        // the caller lets go of them.
        queue_->submit([settings = settings_, before = std::move(before), now = std::move(now), done](unsigned) {
            Encoded e;
            // `before` is dereferenced for the first frame too: it must then point to an empty
            // Frame, not be null.
            e.ok = encode_webp_frame(*before, *now, settings, e.frame, e.reason);
            done->set_value(std::move(e));
        });
        return true;
    }

    bool finish() override {
        while (!waiting_.empty())
            if (!collect()) return false;
        std::vector<std::uint8_t> whole;
        if (!assemble(whole)) return false;
        // The assembled file holds copies, so the coded frames can go before the write.
        coded_.clear();
        return write(whole.data(), whole.size()) && commit();
    }

private:
    // Blocks until the oldest job is done. Taking only the head keeps coded_ in playing order,
    // whichever job finishes first.
    bool collect() {
        Waiting w = std::move(waiting_.front());
        waiting_.pop_front();
        Encoded e = w.done.get();
        if (!e.ok) return fail(e.reason);
        coded_.push_back({std::move(e.frame), w.from, w.to});
        return true;
    }

    // The frames in order, each delay longer than a frame holds carried on by
    // transparent pixels, looping forever.
    bool assemble(std::vector<std::uint8_t>& out) {
        WebPMux* mux = WebPMuxNew();
        if (!mux) return fail("out of memory");
        bool ok = true;
        for (const Coded& c : coded_) {
            // The first piece shows the frame itself, each later one puts the filler over it.
            const auto pieces = delay_pieces(c.to - c.from, max_webp_duration);
            for (std::size_t i = 0; ok && i < pieces.size(); ++i) {
                // Coded once, at the first long delay, and kept for the others.
                if (i == 1 && filler_.bytes.empty()) {
                    std::string reason;
                    if (!encode_webp_filler(filler_, reason)) {
                        WebPMuxDelete(mux);
                        return fail(reason);
                    }
                }
                const WebpFrame& f = i == 0 ? c.frame : filler_;
                WebPMuxFrameInfo info{};
                info.bitstream = WebPData{f.bytes.data(), f.bytes.size()};
                info.x_offset = f.x;
                info.y_offset = f.y;
                info.duration = static_cast<int>(pieces[i]);
                info.id = WEBP_CHUNK_ANMF;
                // The canvas must survive each frame, since the next one holds only what changed.
                info.dispose_method = WEBP_MUX_DISPOSE_NONE;
                info.blend_method = f.blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
                // The 0 makes the mux refer to these bytes without copying, so coded_ and filler_
                // must keep them until WebPMuxAssemble is done.
                ok = WebPMuxPushFrame(mux, &info, 0) == WEBP_MUX_OK;
            }
        }
        const WebPMuxAnimParams params{0xFF000000u, 0};  // opaque black, loop forever
        ok = ok && WebPMuxSetCanvasSize(mux, width(), height()) == WEBP_MUX_OK &&
             WebPMuxSetAnimationParams(mux, &params) == WEBP_MUX_OK;
        WebPData data;
        WebPDataInit(&data);
        ok = ok && WebPMuxAssemble(mux, &data) == WEBP_MUX_OK;
        if (ok) out.assign(data.bytes, data.bytes + data.size);
        WebPDataClear(&data);
        WebPMuxDelete(mux);
        return ok || fail("could not assemble the animation");
    }

    WebpSettings settings_;
    std::shared_ptr<WorkQueue> queue_;
    std::deque<Waiting> waiting_;
    std::vector<Coded> coded_;
    WebpFrame filler_;
};

}  // namespace

std::unique_ptr<FrameWriter> open_webp_writer(const std::string& path, std::string& error, const WebpSettings& settings,
                                              std::shared_ptr<WorkQueue> queue) {
    auto w = std::make_unique<WebpWriter>(settings, std::move(queue));
    if (!w->open(path, error)) return nullptr;
    return w;
}

}  // namespace recording
