/*
 * Samples the machine's picture on the window's thread and encodes it on a second one. offer
 * renders into a spare buffer and queues it in waiting_; take_samples feeds the recorder and hands
 * the buffer back through spare_. mutex_ guards both lists and the two flags, while recorder_
 * belongs to the thread until stop_taking has joined it.
 */
#include "frontends/window/window_recording.hpp"

#include <utility>

#include "platform/machine/machine.hpp"

namespace window {

namespace {
// 40,000,000 ns, or 40 ms, at 25 frames a second.
constexpr std::int64_t sample_period_ns = 1'000'000'000 / WindowRecording::fps;
}  // namespace

std::unique_ptr<WindowRecording> WindowRecording::start(const std::string& folder, std::string& error) {
    auto name = std::make_unique<output::CaptureFile>();
    if (!name->create(folder, "gif", error)) return nullptr;
    std::unique_ptr<output::Recorder> recorder = output::open_recorder(output::Format::gif, name->path(), error);
    if (!recorder) return nullptr;
    // The constructor is private, which std::make_unique couldn't reach.
    return std::unique_ptr<WindowRecording>(new WindowRecording(std::move(name), std::move(recorder)));
}

WindowRecording::WindowRecording(std::unique_ptr<output::CaptureFile> name, std::unique_ptr<output::Recorder> recorder)
    : path_(name->path()),
      name_(std::move(name)),
      recorder_(std::move(recorder)),
      thread_([this] { take_samples(); }) {}

WindowRecording::~WindowRecording() {
    stop_taking();
    // Not finished: the recorder drops its file, and the name goes with it.
    recorder_.reset();
}

void WindowRecording::offer(const pc::Machine& m, std::uint64_t frame_number) {
    const std::int64_t now = m.now();
    // Kept for every frame, sampled or not, so that finish knows how long the last picture lasted.
    last_ns_ = now;
    if (now < next_sample_ns_) return;
    // Rounded down to the sampling grid: a frame at 95 ms is stamped 80 and the next sample is due
    // at 120.
    const std::int64_t at = now / sample_period_ns * sample_period_ns;
    next_sample_ns_ = at + sample_period_ns;
    Sample s;
    s.time_ns = at;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The next sample's time has moved on already, so this one is left out for good, not tried
        // again.
        if (recorder_failed_ || waiting_.size() >= most_waiting) return;
        if (!spare_.empty()) {
            s.frame = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // Rendered without the lock, so the recorder's thread isn't held up.
    picture::render_screen(m, frame_number, s.frame);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(std::move(s));
    }
    wake_.notify_one();
}

void WindowRecording::take_samples() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Awake with an empty queue means stopping_ is set; samples still queued are recorded
        // first.
        if (waiting_.empty()) return;
        Sample s = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        const bool ok = recorder_->add_taking(s.time_ns, s.frame);
        lock.lock();
        if (!ok) recorder_failed_ = true;
        spare_.push_back(std::move(s.frame));
    }
}

void WindowRecording::stop_taking() {
    // finish has joined the thread already when the destructor comes here.
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool WindowRecording::finish(std::string& error) {
    stop_taking();
    if (!recorder_) return false;
    // The last picture gets one sample period more: offered at 1000 ms, it ends at 1040.
    const bool ok = recorder_->finish(last_ns_ + sample_period_ns);
    if (!ok) error = recorder_->error();
    recorder_.reset();
    if (ok)
        name_->keep();
    else
        name_.reset();
    return ok;
}

}  // namespace window
