/*
 * Passes frames on to several recorders, leaving out those that already report an error, so that
 * one failed output does not stop the rest. The frame period and the finish go to all of them,
 * failed or not.
 */
#include "output/fan_out_recorder.hpp"

namespace output {

bool FanOutRecorder::add(std::int64_t time_ns, const picture::Frame& frame) {
    bool any = false;
    // add() stands left of the ||, so it runs even when an earlier recorder has already returned
    // true.
    for (Recorder* r : to_)
        if (r->error().empty()) any = r->add(time_ns, frame) || any;
    return any;
}

bool FanOutRecorder::add_taking(std::int64_t time_ns, picture::Frame& frame) {
    // All but the last copy the frame; the last may take its pixels.
    Recorder* last = nullptr;
    // With three recorders and the third failed, the second takes the pixels.
    for (Recorder* r : to_)
        if (r->error().empty()) last = r;
    bool any = false;
    for (Recorder* r : to_) {
        if (!r->error().empty()) continue;
        any = (r == last ? r->add_taking(time_ns, frame) : r->add(time_ns, frame)) || any;
    }
    return any;
}

void FanOutRecorder::set_frame_period(std::int64_t ns) {
    for (Recorder* r : to_) r->set_frame_period(ns);
}

bool FanOutRecorder::finish(std::int64_t end_ns) {
    bool ok = true;
    // finish() comes before the &&, so a failure does not leave later recorders unfinished.
    for (Recorder* r : to_) ok = r->finish(end_ns) && ok;
    return ok;
}

const std::string& FanOutRecorder::error() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    for (const Recorder* r : to_)
        if (!r->error().empty()) return r->error();
    return none;
}

}  // namespace output
