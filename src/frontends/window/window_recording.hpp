#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "picture/screen_render.hpp"
#include "output/capture_file.hpp"
#include "output/recorder.hpp"

namespace pc {
class Machine;
}

namespace window {

// A GIF of what the emulated monitor shows while the window runs, sampled at
// `fps` frames a second of emulated time. The window's thread only renders the
// picture at each sample; the recorder compares, scales and encodes on threads of
// its own, and when it falls behind, a sample is left out (the one before shows
// longer) rather than the picture held up.
class WindowRecording {
public:
    static constexpr int fps = 25;

    // Makes the next free facetraglass-NNNN.gif in `folder` (empty: the current
    // folder). Null, with `error` one line, when it cannot.
    static std::unique_ptr<WindowRecording> start(const std::string& folder, std::string& error);
    ~WindowRecording();
    WindowRecording(const WindowRecording&) = delete;
    WindowRecording& operator=(const WindowRecording&) = delete;

    // The machine shows a frame; `frame_number` as HostIo::show has it.
    void offer(const pc::Machine& m, std::uint64_t frame_number);

    // Ends the animation at the last frame offered and puts the file in place.
    // False (the file removed, `error` one line) when anything failed.
    bool finish(std::string& error);

    const std::string& path() const { return path_; }

private:
    struct Sample {
        std::int64_t time_ns = 0;
        picture::Frame frame;
    };
    WindowRecording(std::unique_ptr<output::CaptureFile> name, std::unique_ptr<output::Recorder> recorder);
    void take_samples();
    // Ends the recorder's thread after every queued sample.
    void stop_taking();

    static constexpr std::size_t most_waiting = 8;

    std::string path_;
    // Holds the number while the recorder writes beside it.
    std::unique_ptr<output::CaptureFile> name_;
    std::unique_ptr<output::Recorder> recorder_;
    std::int64_t next_sample_ns_ = -1;  // -1: at the first frame offered
    std::int64_t last_ns_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Sample> waiting_;           // for the recorder, oldest first
    std::vector<picture::Frame> spare_;  // buffers the recorder has let go of
    bool stopping_ = false;
    bool recorder_failed_ = false;
    std::thread thread_;
};

}  // namespace window
