/*
 * Opens the writer for the asked format and wraps it in an AnimationRecorder, which then owns it.
 */
#include "output/recorder.hpp"

#include "output/animation_recorder.hpp"
#include "output/gif_writer.hpp"
#include "output/webp_writer.hpp"

namespace output {

std::unique_ptr<Recorder> open_recorder(Format format, const std::string& path, std::string& error,
                                        std::shared_ptr<WorkQueue> queue) {
    // Only one branch runs, so `queue` is moved from just once.
    std::unique_ptr<FrameWriter> writer = format == Format::gif
                                              ? open_gif_writer(path, error, std::move(queue))
                                              : open_webp_writer(path, error, WebpSettings{}, std::move(queue));
    // `error` stays as the opener left it.
    if (!writer) return nullptr;
    return std::make_unique<AnimationRecorder>(std::move(writer));
}

}  // namespace output
