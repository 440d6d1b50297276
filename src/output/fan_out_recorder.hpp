#pragma once
#include <vector>

#include "output/recorder.hpp"

namespace output {

// Hands every frame to several recorders, so that one sampling of a run makes a GIF
// and a WebP. A recorder that failed is left out of the rest; frames go on while
// any is still writing.
class FanOutRecorder : public Recorder {
public:
    void add_recorder(Recorder& r) { to_.push_back(&r); }

    bool add(std::int64_t time_ns, const picture::Frame& frame) override;
    bool add_taking(std::int64_t time_ns, picture::Frame& frame) override;
    void set_frame_period(std::int64_t ns) override;
    bool finish(std::int64_t end_ns) override;
    // The first recorder's failure, if any.
    const std::string& error() const override;

private:
    std::vector<Recorder*> to_;
};

}  // namespace output
