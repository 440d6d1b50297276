#include "output/webp_writer.hpp"

#include <deque>
#include <future>

#include "output/atomic_file.hpp"
#include "output/file_frame_writer.hpp"
#include "output/frame_timing.hpp"
#include "output/webp_container.hpp"
#include "output/webp_frame.hpp"

namespace output {

namespace {

constexpr std::int64_t millisecond_ns = 1'000'000;
constexpr std::int64_t max_webp_duration = (1 << 24) - 1;  // a frame's duration has 24 bits

struct Encoded {
    bool ok = false;
    WebpFrame frame;
    std::string reason;
};

struct Waiting {
    std::future<Encoded> done;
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
            error = output::AtomicFile::shown(path) + ": bad WebP settings";
            return false;
        }
        if (!open_file(path, error)) return false;
        // Written over at the end where it can be; a pipe or a terminal gets the frames
        // once the header is known.
        streaming_ = file().can_rewrite();
        return true;
    }

    std::int64_t tick_ns() const override { return millisecond_ns; }

    bool frame(std::shared_ptr<const picture::Frame> before, std::shared_ptr<const picture::Frame> now,
               std::int64_t from, std::int64_t to) override {
        if (failed()) return false;
        while (!waiting_.empty() &&
               waiting_.front().done.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            if (!collect()) return false;
        // Frames take unequal time: enough wait that a slow one at the head does not
        // leave threads idle behind it.
        while (waiting_.size() >= 4 * queue_->threads())
            if (!collect()) return false;
        auto done = std::make_shared<std::promise<Encoded>>();
        waiting_.push_back({done->get_future(), from, to});
        queue_->submit([settings = settings_, before = std::move(before), now = std::move(now), done](unsigned) {
            Encoded e;
            e.ok = encode_webp_frame(*before, *now, settings, e.frame, e.reason);
            done->set_value(std::move(e));
        });
        return true;
    }

    bool finish() override {
        while (!waiting_.empty())
            if (!collect()) return false;
        if (frames_ == 0) return fail("nothing was recorded");
        if (frames_ == 1 && first_info_.width == width() && first_info_.height == height()) {
            const auto still = webp_still_file(first_, first_info_);
            return write(still.data(), still.size()) && commit();
        }
        const auto header = webp_animation_header(width(), height(), riff_size(), alpha_);
        if (streaming_) return file().rewrite(0, header.data(), header.size()) ? commit() : fail_with(file().error());
        return write(header.data(), header.size()) && write(held_.data(), held_.size()) && commit();
    }

private:
    std::uint64_t riff_size() const { return webp_header_bytes - 8 + body_bytes_; }

    bool collect() {
        Waiting w = std::move(waiting_.front());
        waiting_.pop_front();
        Encoded e = w.done.get();
        if (!e.ok) return fail(e.reason);
        // Each delay longer than a frame holds is carried on by transparent pixels.
        const auto pieces = delay_pieces(w.to - w.from, max_webp_duration);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i == 1 && filler_.bytes.empty()) {
                std::string reason;
                if (!encode_webp_filler(filler_, reason) || !webp_frame_info(filler_.bytes, filler_info_))
                    return fail(reason.empty() ? "could not encode a frame" : reason);
            }
            if (!put(i == 0 ? e.frame : filler_, i == 0 ? nullptr : &filler_info_, pieces[i])) return false;
        }
        return true;
    }

    // One frame of the file, written as soon as the file is an animation: from its
    // second frame on, as the muxer writes a lone frame as a still picture.
    bool put(WebpFrame& f, const WebpFrameInfo* known, std::int64_t duration) {
        WebpFrameInfo info;
        if (known)
            info = *known;
        else if (!webp_frame_info(f.bytes, info))
            return fail("could not encode a frame");
        ++frames_;
        alpha_ = alpha_ || info.alpha;
        if (frames_ == 1) {
            first_ = std::move(f);
            first_info_ = info;
            first_duration_ = duration;
            return true;
        }
        chunk_.clear();
        if (frames_ == 2) {
            if (streaming_) chunk_ = webp_animation_header(width(), height(), 0, false);  // written over at the end
            body_bytes_ += append_webp_anmf(first_, first_info_, first_duration_, chunk_);
            first_ = WebpFrame{};
        }
        body_bytes_ += append_webp_anmf(f, info, duration, chunk_);
        if (riff_size() > max_webp_riff_size) return fail("the animation is longer than a WebP file holds");
        if (!streaming_) {
            held_.insert(held_.end(), chunk_.begin(), chunk_.end());
            return true;
        }
        return write(chunk_.data(), chunk_.size());
    }

    WebpSettings settings_;
    std::shared_ptr<WorkQueue> queue_;
    std::deque<Waiting> waiting_;
    bool streaming_ = false;           // frames go out as coded, the header written over at the end
    std::vector<std::uint8_t> held_;   // else the frames' chunks, until then
    std::vector<std::uint8_t> chunk_;  // the bytes of the frame being written
    std::int64_t frames_ = 0;          // frames of the file so far
    std::uint64_t body_bytes_ = 0;     // of the frames' chunks
    bool alpha_ = false;               // any frame uses alpha
    WebpFrame first_;                  // the first frame, until the second
    WebpFrameInfo first_info_;
    std::int64_t first_duration_ = 0;
    WebpFrame filler_;
    WebpFrameInfo filler_info_;
};

}  // namespace

std::unique_ptr<FrameWriter> open_webp_writer(const std::string& path, std::string& error, const WebpSettings& settings,
                                              std::shared_ptr<WorkQueue> queue) {
    auto w = std::make_unique<WebpWriter>(settings, std::move(queue));
    if (!w->open(path, error)) return nullptr;
    return w;
}

}  // namespace output
