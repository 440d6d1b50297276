/*
 * Holds each picture back until its end is known, then gives the writer the canvas before it, the
 * picture, and its first and last tick. add and add_taking bring a frame to canvas size in
 * incoming_; add_incoming drops it as a repeat, puts it in place of pending_, or writes pending_
 * out first. finish writes the last picture. Buffers are shared with the writer and used again
 * once buffers_ alone holds them.
 */
#include "frontends/recording/animation_recorder.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "frontends/recording/frame_timing.hpp"

namespace recording {

// tick_ns_ is read through writer_, declared before it and so already set; the parameter has been
// moved from by then.
AnimationRecorder::AnimationRecorder(std::unique_ptr<FrameWriter> writer)
    : writer_(std::move(writer)), tick_ns_(writer_->tick_ns()), shown_(std::make_shared<frontends::Frame>()) {}

std::shared_ptr<frontends::Frame> AnimationRecorder::spare() {
    for (auto& b : buffers_)
        if (b.use_count() == 1) {
            // The encoder threads' last reads of it come before their release of it.
            std::atomic_thread_fence(std::memory_order_acquire);
            return b;
        }
    buffers_.push_back(std::make_shared<frontends::Frame>());
    return buffers_.back();
}

// Keeps the writer's message and returns false, so that callers can return its result directly.
bool AnimationRecorder::failed() {
    if (error_.empty()) error_ = writer_->error();
    return false;
}

bool AnimationRecorder::start(const frontends::Frame& first) {
    canvas_ = canvas_for(first);
    started_ = true;
    return writer_->start(canvas_.width, canvas_.height) || failed();
}

bool AnimationRecorder::add(std::int64_t time_ns, const frontends::Frame& frame) {
    if (!error_.empty() || finished_) return false;
    if (!started_ && !start(frame)) return false;
    incoming_ = spare();
    scaler_.scale(frame, canvas_.width, canvas_.height, *incoming_);
    return add_incoming(time_ns);
}

bool AnimationRecorder::add_taking(std::int64_t time_ns, frontends::Frame& frame) {
    if (!error_.empty() || finished_) return false;
    if (!started_ && !start(frame)) return false;
    if (frame.width != canvas_.width || frame.height != canvas_.height) return add(time_ns, frame);
    incoming_ = spare();
    // The caller's frame gets the spare buffer's old contents in exchange, and no pixels are
    // copied.
    std::swap(*incoming_, frame);
    return add_incoming(time_ns);
}

bool AnimationRecorder::add_incoming(std::int64_t time_ns) {
    // A time earlier than the pending picture's start is raised to its tick, so ticks never run
    // backwards.
    const std::int64_t tick =
        has_pending_ ? std::max(tick_at(time_ns, tick_ns_), pending_tick_) : tick_at(time_ns, tick_ns_);
    if (has_pending_ && incoming_->rgb == pending_->rgb) {
        incoming_.reset();
        return true;
    }
    // With a picture pending from tick 3, a change at tick 5 writes it as 3 to 5; a change still
    // at tick 3 writes nothing and just replaces it.
    if (has_pending_ && tick > pending_tick_) {
        if (!writer_->frame(shown_, pending_, pending_tick_, tick)) return failed();
        shown_ = pending_;
        pending_tick_ = tick;
    } else if (!has_pending_) {
        pending_tick_ = tick;
        has_pending_ = true;
    }
    pending_ = std::move(incoming_);
    return true;
}

bool AnimationRecorder::finish(std::int64_t end_ns) {
    if (!error_.empty()) return false;
    if (finished_) return true;
    // Set before writing, so that a second call can't write the last picture again.
    finished_ = true;
    if (!has_pending_) {
        error_ = writer_->path() + ": nothing was recorded";
        return false;
    }
    const std::int64_t end = std::max(tick_at(end_ns, tick_ns_), pending_tick_);
    if (!writer_->frame(shown_, pending_, pending_tick_, end)) return failed();
    if (!writer_->finish()) return failed();
    return true;
}

}  // namespace recording
