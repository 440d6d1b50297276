#pragma once
#include <memory>
#include <string>

#include "output/frame_writer.hpp"
#include "output/work_queue.hpp"

namespace output {

// libwebp's effort settings for a lossless frame (see WebPConfig). Measured on a
// minute of the pattern (bench/recording): method 0 is the fastest but takes 3.6 MB
// at any effort; from method 1 on the minute takes 3.3 to 3.4 MB, and method 3 at
// effort 0 is the smallest of the fastest of those. More effort costs more time
// than it saves bytes.
struct WebpSettings {
    int method = 3;     // 0 (fast) .. 6
    float quality = 0;  // lossless effort, 0 .. 100
};

// Creates the WebP writer with its temporary file; nullptr (and `error`) when it
// cannot. Every frame is lossless and coded on its own (see webp_frame.hpp) on the
// queue's threads (nullptr: a queue of its own, one thread a core); delays are in
// milliseconds and the animation loops forever. Each frame goes to the file once it
// and those before it are coded, and the header is written over at the end, so a
// long recording takes no more memory than a short one; to a pipe or a terminal,
// which cannot be written over, the coded frames are held until the end.
std::unique_ptr<FrameWriter> open_webp_writer(const std::string& path, std::string& error,
                                              const WebpSettings& settings = {},
                                              std::shared_ptr<WorkQueue> queue = nullptr);

}  // namespace output
