#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "output/frame_writer.hpp"
#include "output/recorder.hpp"
#include "output/sharp_scaler.hpp"

namespace output {

// What every format shares: the canvas takes the first frame's 4:3 size and later
// frames are scaled to it; a frame that changes nothing only lengthens the one
// before; and a frame is handed to the writer once it ends more than a frame's time
// before the latest change (or at the end), when no later picture can shorten it.
// Two changes within one tick of the format: the later one wins.
//
// The last picture shows until the end. One that comes at the very end would show
// for no time, and a looping viewer pass over it: it shows for the frame's time
// before the end instead, which the pictures before it give up, so that the delays
// still add up to the run. A lone picture that comes at the end shows for a frame's
// time.
class AnimationRecorder : public Recorder {
public:
    static constexpr std::int64_t default_frame_ns = 1'000'000'000 / 25;

    explicit AnimationRecorder(std::unique_ptr<FrameWriter> writer);
    bool add(std::int64_t time_ns, const picture::Frame& frame) override;
    bool add_taking(std::int64_t time_ns, picture::Frame& frame) override;
    void set_frame_period(std::int64_t ns) override { frame_ns_ = ns; }
    bool finish(std::int64_t end_ns) override;
    const std::string& error() const override { return error_; }

private:
    bool failed();
    bool start(const picture::Frame& first);
    // Goes on once incoming_ holds the canvas picture.
    bool add_incoming(std::int64_t time_ns);
    // Writes the oldest held picture up to `to`; it becomes the canvas shown.
    bool write_held(std::int64_t to);
    std::int64_t frame_ticks() const;
    // A picture buffer that no writer holds any more, or a new one.
    std::shared_ptr<picture::Frame> spare();

    std::unique_ptr<FrameWriter> writer_;
    std::int64_t tick_ns_;
    SharpScaler scaler_;
    CanvasSize canvas_;
    bool started_ = false, finished_ = false;
    // shown_: the canvas as written so far; held_: the pictures after it, each from
    // its tick to the next one's; pending_: the latest distinct picture, from
    // pending_tick_ on; incoming_: room for the next one.
    struct Held {
        std::shared_ptr<picture::Frame> picture;
        std::int64_t tick;
    };
    std::shared_ptr<picture::Frame> shown_, pending_, incoming_;
    std::deque<Held> held_;
    std::vector<std::shared_ptr<picture::Frame>> buffers_;
    bool has_pending_ = false;
    std::int64_t pending_tick_ = 0;
    std::int64_t frame_ns_ = default_frame_ns;
    std::string error_;
};

}  // namespace output
