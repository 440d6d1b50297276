/*
 * Turns timed pictures into frames with a start and an end for a FrameWriter. A new picture goes
 * from incoming_ to pending_, then to held_ when another replaces it, and becomes shown_ once
 * written. finish settles the last picture's time and writes what is left. The first error stays
 * in error_ and makes later calls fail.
 */
#include "output/animation_recorder.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "output/frame_timing.hpp"

namespace output {

AnimationRecorder::AnimationRecorder(std::unique_ptr<FrameWriter> writer)
    : writer_(std::move(writer)), tick_ns_(writer_->tick_ns()), shown_(std::make_shared<picture::Frame>()) {}

// buffers_ holds one reference to each picture, so a count of 1 means that neither the writer nor
// another member still uses it.
std::shared_ptr<picture::Frame> AnimationRecorder::spare() {
    for (auto& b : buffers_)
        if (b.use_count() == 1) {
            // The encoder threads' last reads of it come before their release of it.
            std::atomic_thread_fence(std::memory_order_acquire);
            return b;
        }
    buffers_.push_back(std::make_shared<picture::Frame>());
    return buffers_.back();
}

// Gives false in every case, so that callers can return it directly.
bool AnimationRecorder::failed() {
    if (error_.empty()) error_ = writer_->error();
    return false;
}

bool AnimationRecorder::start(const picture::Frame& first) {
    canvas_ = canvas_for(first);
    started_ = true;
    return writer_->start(canvas_.width, canvas_.height) || failed();
}

bool AnimationRecorder::add(std::int64_t time_ns, const picture::Frame& frame) {
    if (!error_.empty() || finished_) return false;
    if (!started_ && !start(frame)) return false;
    incoming_ = spare();
    scaler_.scale(frame, canvas_.width, canvas_.height, *incoming_);
    return add_incoming(time_ns);
}

// Saves the copy when the size fits: the caller gets an old buffer with unrelated contents in
// exchange. At another size the frame is scaled and left as it was.
bool AnimationRecorder::add_taking(std::int64_t time_ns, picture::Frame& frame) {
    if (!error_.empty() || finished_) return false;
    if (!started_ && !start(frame)) return false;
    if (frame.width != canvas_.width || frame.height != canvas_.height) return add(time_ns, frame);
    incoming_ = spare();
    std::swap(*incoming_, frame);
    return add_incoming(time_ns);
}

// At least one tick, or a short frame would last no time. With 10 ms ticks, 40 ms makes 4.
std::int64_t AnimationRecorder::frame_ticks() const { return std::max<std::int64_t>(1, tick_at(frame_ns_, tick_ns_)); }

bool AnimationRecorder::add_incoming(std::int64_t time_ns) {
    const std::int64_t tick =
        has_pending_ ? std::max(tick_at(time_ns, tick_ns_), pending_tick_) : tick_at(time_ns, tick_ns_);
    if (has_pending_ && incoming_->rgb == pending_->rgb) {
        // The pending picture simply lasts longer. Letting go makes the buffer free for spare
        // again.
        incoming_.reset();
        return true;
    }
    if (has_pending_ && tick > pending_tick_) {
        held_.push_back({std::move(pending_), pending_tick_});
        pending_tick_ = tick;
        // A picture at the end starts at most a frame and a tick of rounding before
        // this one: what ends before that is fixed.
        const std::int64_t fixed = tick - frame_ticks() - 1;
        // A held picture ends where the next begins. With 4 ticks to a frame and a change at 100,
        // `fixed` is 95: of pictures from 80, 90 and 97, only the first, ending at 90, is written.
        while (held_.size() > 1 && held_[1].tick <= fixed)
            if (!write_held(held_[1].tick)) return false;
    } else if (!has_pending_) {
        pending_tick_ = tick;
        has_pending_ = true;
    }
    // Within the same tick this replaces the pending picture, which is never written.
    pending_ = std::move(incoming_);
    return true;
}

bool AnimationRecorder::write_held(std::int64_t to) {
    Held h = std::move(held_.front());
    held_.pop_front();
    if (!writer_->frame(shown_, h.picture, h.tick, to)) return failed();
    shown_ = std::move(h.picture);
    return true;
}

bool AnimationRecorder::finish(std::int64_t end_ns) {
    if (!error_.empty()) return false;
    if (finished_) return true;
    // Set before writing, so no picture can be added after this point, even if the writing fails.
    finished_ = true;
    if (!has_pending_) {
        error_ = writer_->path() + ": nothing was recorded";
        return false;
    }
    std::int64_t from = pending_tick_, end = std::max(tick_at(end_ns, tick_ns_), pending_tick_);
    if (end == from && held_.empty()) {
        end = from + frame_ticks();
    } else if (end == from) {
        // With 10 ms ticks, a last picture at tick 100 and the end there too, it starts at 96. One
        // held from 98 is dropped, and one from 90 now ends at 96. It can't start before the
        // oldest held picture, as earlier ones are already written.
        from = std::max(std::min(tick_at(end_ns - frame_ns_, tick_ns_), end - 1), held_.front().tick);
        while (!held_.empty() && held_.back().tick >= from) held_.pop_back();  // overtaken by the last
    }
    // Each held picture runs to the next one's start, and the newest to the last picture's.
    while (!held_.empty())
        if (!write_held(held_.size() > 1 ? held_[1].tick : from)) return false;
    if (!writer_->frame(shown_, pending_, from, end)) return failed();
    if (!writer_->finish()) return failed();
    return true;
}

}  // namespace output
