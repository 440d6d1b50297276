#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "picture/screen_render.hpp"

namespace output {

// One animation format's encoder. It is handed whole canvas pictures that differ
// from the one before, with the ticks (its own time unit) over which each shows.
class FrameWriter {
public:
    virtual ~FrameWriter() = default;

    // The length of one tick of the format's frame delays.
    virtual std::int64_t tick_ns() const = 0;

    // Called once, before the first frame, with the canvas size.
    virtual bool start(int width, int height) = 0;

    // `now` shows from tick `from` to tick `to`; `before` is the canvas until then,
    // empty (0 x 0) for the first frame. Neither picture changes after the call, so
    // a writer may keep them to encode later, on other threads.
    virtual bool frame(std::shared_ptr<const picture::Frame> before, std::shared_ptr<const picture::Frame> now,
                       std::int64_t from, std::int64_t to) = 0;

    // Completes the file and puts it in place.
    virtual bool finish() = 0;

    // The first failure as one line, "PATH: reason".
    virtual std::string error() const = 0;
    // The file it writes, as error lines show it.
    virtual const std::string& path() const = 0;
};

}  // namespace output
