#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "picture/screen_render.hpp"
#include "output/work_queue.hpp"

namespace output {

// Takes what the monitor shows over a run and writes it as one animation.
class Recorder {
public:
    virtual ~Recorder() = default;

    // The monitor shows `frame` from `time_ns` (emulated, since power-on) on, until
    // the next frame or the end. Times never go back. False once writing has failed.
    virtual bool add(std::int64_t time_ns, const picture::Frame& frame) = 0;

    // As add, but the recorder may keep the frame's pixels and leave pixels of its
    // own (of any size and content) in their place, which saves copying every frame.
    virtual bool add_taking(std::int64_t time_ns, picture::Frame& frame) { return add(time_ns, frame); }

    // The time between samples (until told, 1/25 s): how long the last picture
    // shows when it comes at the very end, taken from the pictures before it.
    virtual void set_frame_period(std::int64_t ns) = 0;

    // The animation ends at `end_ns`: writes what is left and puts the file in place.
    // False when anything failed; then no file is left behind.
    virtual bool finish(std::int64_t end_ns) = 0;

    // The first failure as one line, "PATH: reason"; empty while none.
    virtual const std::string& error() const = 0;
};

enum class Format { gif, webp };

// Creates the output's temporary file at once, so that a bad path fails before a run.
// Returns nullptr (and sets `error`) when it cannot. Recorders of one run may share
// a queue of encoding threads (nullptr: one of its own).
std::unique_ptr<Recorder> open_recorder(Format format, const std::string& path, std::string& error,
                                        std::shared_ptr<WorkQueue> queue = nullptr);

}  // namespace output
