#pragma once
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "picture/screen_render.hpp"
#include "output/power_on_screen.hpp"
#include "output/recorder.hpp"
#include "output/screen_copy.hpp"
#include "output/work_queue.hpp"
#include "platform/machine/host.hpp"
#include "platform/machine/machine.hpp"

namespace output {

// Stands between the machine and its host and hands the recorder what the monitor
// shows at every 1/fps second of emulated time from power-on, and once more at the
// end, and tells it that period. Everything else goes to the host as before. The
// caller ends the recording with finish(result.time_ns) after the run.
//
// The blank screen of power-on is not the program's picture: the recording starts
// with the first sample after the program first changed the screen (a mode set, a
// character or the cursor), and shows it from time 0, so that the animation keeps
// the run's length and its canvas takes the program's first screen. A run that ends
// before any change records the screen as it ended.
//
// With a queue, pictures are drawn on its threads from copies of the screen, ahead
// of the encoders' jobs, and handed to the recorder in order; the machine's thread
// only copies. Drawing a picture into memory the encoders crowd costs more than
// the run itself.
class SamplingHost : public pc::Host {
public:
    SamplingHost(pc::Host& inner, Recorder& recorder, int fps, std::shared_ptr<WorkQueue> queue = nullptr);

    void on_start(pc::Machine& m) override;
    void on_deadline(pc::Machine& m) override;
    void on_idle(pc::Machine& m) override;
    bool follows_wall_clock() const override { return inner_.follows_wall_clock(); }
    void on_end(pc::Machine& m, const pc::RunResult& result) override;

    // False once the recorder failed; the run goes on, the caller reports it.
    bool ok() const { return ok_; }

private:
    // Whole seconds apart, so that no product passes 64 bits however long the run.
    std::int64_t sample_time(std::int64_t k) const {
        return k / fps_ * 1'000'000'000 + k % fps_ * 1'000'000'000 / fps_;
    }
    void sample(const pc::Machine& m, std::int64_t t, bool even_unchanged = false);
    void schedule(pc::Machine& m);
    // A copy and its picture, drawn on the queue.
    struct Picture {
        ScreenCopy screen;
        picture::Frame frame;
    };
    struct Drawing {
        std::shared_ptr<Picture> picture;
        std::future<void> done;
        std::int64_t from;
    };
    std::shared_ptr<Picture> spare_picture();
    // Hands the recorder the pictures drawn so far, in order: all of them, or enough
    // that no more are drawing than the queue has threads.
    void deliver(bool all);

    pc::Host& inner_;
    Recorder& recorder_;
    std::int64_t fps_;
    std::int64_t next_ = 0;            // number of the next sample
    std::int64_t inner_deadline_ = 0;  // the deadline the host itself asked for
    picture::Frame frame_;
    std::shared_ptr<WorkQueue> queue_;
    std::deque<Drawing> drawing_;
    std::vector<std::shared_ptr<Picture>> pictures_;
    struct GraphicsState {
        std::uint64_t mode = 0, pixels = 0, colours = 0;
        friend bool operator==(const GraphicsState&, const GraphicsState&) = default;
    };
    GraphicsState graphics_;  // of the graphics screen sampled last
    bool has_graphics_ = false;
    std::optional<PowerOnScreen> power_on_;
    bool started_ = false;  // the program's first screen was recorded
    bool ok_ = true;
};

}  // namespace output
