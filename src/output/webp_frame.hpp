#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "picture/screen_render.hpp"
#include "output/webp_writer.hpp"

namespace output {

// One frame of a WebP animation, coded as a lossless picture of its own: the first
// frame whole, each later one as the rectangle that changed, placed at (x, y) and
// blended over the canvas, with the pixels that stayed transparent. Frames do not
// depend on each other's coding, so any number are coded side by side.
struct WebpFrame {
    std::vector<std::uint8_t> bytes;  // a still WebP file, as the muxer takes it
    int x = 0, y = 0;                 // even, as the format stores halves
    bool blend = false;
};

// `now` after `before` (empty, 0 x 0: the first frame). False with a reason when it
// cannot.
bool encode_webp_frame(const picture::Frame& before, const picture::Frame& now, const WebpSettings& settings,
                       WebpFrame& out, std::string& reason);

// One transparent pixel: a frame that only carries time, for delays longer than a
// frame can hold.
bool encode_webp_filler(WebpFrame& out, std::string& reason);

// Whether libwebp takes these settings.
bool valid_webp_settings(const WebpSettings& settings);

}  // namespace output
