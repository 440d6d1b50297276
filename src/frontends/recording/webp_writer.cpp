#include "frontends/recording/webp_writer.hpp"

#include <algorithm>
#include <deque>
#include <future>
#include <limits>

#include <webp/encode.h>

#include "frontends/common/atomic_file.hpp"
#include "frontends/recording/webp_segments.hpp"
#include "frontends/recording/work_queue.hpp"

namespace recording {

namespace {

constexpr std::int64_t millisecond_ns = 1'000'000;

struct Encoded {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

class WebpWriter : public FrameWriter {
public:
    explicit WebpWriter(const WebpSettings& settings)
        : settings_(settings), queue_(WorkQueue::threads_for(settings.threads)) {
        settings_.segment_frames = std::max(settings_.segment_frames, 2);
    }

    bool open(const std::string& path, std::string& error) {
        if (!file_.open(path, error)) return false;
        WebPConfigCheck check;
        if (!check.ok(settings_)) {
            file_.discard();
            error = path + ": bad WebP settings";
            return false;
        }
        return true;
    }

    std::int64_t tick_ns() const override { return millisecond_ns; }
    const std::string& path() const override { return file_.path(); }
    std::string error() const override { return error_; }

    bool start(int width, int height) override {
        width_ = width;
        height_ = height;
        return true;
    }

    bool frame(std::shared_ptr<const frontends::Frame> before, std::shared_ptr<const frontends::Frame> now,
               std::int64_t from, std::int64_t to) override {
        if (!error_.empty()) return false;
        if (to > std::numeric_limits<int>::max()) return fail("the recording is too long for WebP");
        if (segment_.items.empty() && !first_) segment_.prime = std::move(before);
        first_ = false;
        segment_.items.push_back({std::move(now), from, to});
        if (static_cast<int>(segment_.items.size()) >= settings_.segment_frames) return submit();
        return true;
    }

    bool finish() override {
        if (!segment_.items.empty() && !submit()) return false;
        while (!waiting_.empty())
            if (!collect()) return false;
        std::vector<std::uint8_t> whole;
        std::string reason;
        if (!join_webp_segments(done_, width_, height_, whole, reason)) return fail(reason);
        done_.clear();
        std::string error;
        if (!file_.write(whole.data(), whole.size()) || !file_.commit(error)) {
            if (error.empty()) error = file_.error();
            if (error_.empty()) error_ = error;
            file_.discard();
            return false;
        }
        return true;
    }

private:
    // Checks the effort settings once, before any frame.
    struct WebPConfigCheck {
        bool ok(const WebpSettings& s) const {
            WebPConfig c;
            if (!WebPConfigInit(&c)) return false;
            c.lossless = 1;
            c.method = s.method;
            c.quality = s.quality;
            return WebPValidateConfig(&c) != 0;
        }
    };

    bool submit() {
        while (waiting_.size() > queue_.threads())
            if (!collect()) return false;
        auto done = std::make_shared<std::promise<Encoded>>();
        waiting_.push_back(done->get_future());
        auto segment = std::make_shared<WebpSegment>(std::move(segment_));
        queue_.submit([this, segment, done](unsigned) {
            Encoded e;
            e.ok = encode_webp_segment(std::move(*segment), width_, height_, settings_, e.bytes, e.reason);
            done->set_value(std::move(e));
        });
        segment_ = WebpSegment{};
        return true;
    }

    bool collect() {
        Encoded e = waiting_.front().get();
        waiting_.pop_front();
        if (!e.ok) return fail(e.reason);
        done_.push_back(std::move(e.bytes));
        return true;
    }

    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = file_.path() + ": " + reason;
        file_.discard();
        return false;
    }

    WebpSettings settings_;
    frontends::AtomicFile file_;
    int width_ = 0, height_ = 0;
    bool first_ = true;
    WebpSegment segment_;
    std::deque<std::future<Encoded>> waiting_;
    std::vector<std::vector<std::uint8_t>> done_;
    std::string error_;
    WorkQueue queue_;  // last: it goes first, finishing its jobs while all above still stands
};

}  // namespace

std::unique_ptr<FrameWriter> open_webp_writer(const std::string& path, std::string& error,
                                              const WebpSettings& settings) {
    auto w = std::make_unique<WebpWriter>(settings);
    if (!w->open(path, error)) return nullptr;
    return w;
}

}  // namespace recording
