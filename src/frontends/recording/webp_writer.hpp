#pragma once
#include <memory>
#include <string>

#include "frontends/recording/frame_writer.hpp"

namespace recording {

// libwebp's effort settings for a lossless animation (see WebPConfig and
// WebPAnimEncoderOptions). Measured on a minute of the pattern (bench/recording):
// method 0 at full effort is as fast as effort 0 and nearly as small as method 1;
// key frames cost twice the time and the size, as every frame changes a little.
struct WebpSettings {
    int method = 0;          // 0 (fast) .. 6
    float quality = 100;     // lossless effort, 0 .. 100
    int kmin = 0, kmax = 0;  // key frames: kmax <= 0 inserts none
    // Runs of this many frames are encoded side by side on up to `threads` threads.
    int segment_frames = 16;
    unsigned threads = 16;
};

// Creates the WebP writer with its temporary file; nullptr (and `error`) when it
// cannot. libwebp's animation encoder finds each frame's changed rectangle itself;
// every frame is lossless, delays in milliseconds, and the animation loops forever.
// The encoder works one frame after the other, so runs of frames go to encoders of
// their own on several threads and are joined in order; the file is assembled in
// memory and written at the end.
std::unique_ptr<FrameWriter> open_webp_writer(const std::string& path, std::string& error,
                                              const WebpSettings& settings = {});

}  // namespace recording
