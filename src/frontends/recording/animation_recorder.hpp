#pragma once
#include <memory>
#include <vector>

#include "frontends/recording/frame_writer.hpp"
#include "frontends/recording/recorder.hpp"
#include "frontends/recording/sharp_scaler.hpp"

namespace recording {

// What every format shares: the canvas takes the first frame's 4:3 size and later
// frames are scaled to it; a frame that changes nothing only lengthens the one
// before; and a frame is handed to the writer once the next change (or the end)
// fixes its delay. Two changes within one tick of the format: the later one wins.
class AnimationRecorder : public Recorder {
public:
    explicit AnimationRecorder(std::unique_ptr<FrameWriter> writer);
    bool add(std::int64_t time_ns, const frontends::Frame& frame) override;
    bool add_taking(std::int64_t time_ns, frontends::Frame& frame) override;
    bool finish(std::int64_t end_ns) override;
    const std::string& error() const override { return error_; }

private:
    bool failed();
    bool start(const frontends::Frame& first);
    // Goes on once incoming_ holds the canvas picture.
    bool add_incoming(std::int64_t time_ns);
    // A picture buffer that no writer holds any more, or a new one.
    std::shared_ptr<frontends::Frame> spare();

    std::unique_ptr<FrameWriter> writer_;
    std::int64_t tick_ns_;
    SharpScaler scaler_;
    CanvasSize canvas_;
    bool started_ = false, finished_ = false;
    // shown_: the canvas as written so far; pending_: the latest distinct picture,
    // from pending_tick_ on; incoming_: room for the next one.
    std::shared_ptr<frontends::Frame> shown_, pending_, incoming_;
    std::vector<std::shared_ptr<frontends::Frame>> buffers_;
    bool has_pending_ = false;
    std::int64_t pending_tick_ = 0;
    std::string error_;
};

}  // namespace recording
