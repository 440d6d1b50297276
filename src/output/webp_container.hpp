#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "output/webp_frame.hpp"

namespace output {

// The RIFF container of an animated WebP, written piece by piece as frames come:
// "RIFF", its size, "WEBP", then VP8X (flags and canvas), ANIM (background and
// loops) and one ANMF chunk a frame. Only the RIFF size and VP8X's alpha flag
// depend on the whole, so a writer puts down the header first and writes it over
// at the end. The bytes are those libwebp's muxer assembles from the same frames.

// RIFF, WEBP, VP8X and ANIM.
constexpr std::size_t webp_header_bytes = 12 + 18 + 14;
// The largest RIFF size, as libwebp reads one: a file of about 4 GB.
constexpr std::uint64_t max_webp_riff_size = 0xFFFFFFFFu - 8 - 1;

// What the VP8L chunk of a coded frame holds.
struct WebpFrameInfo {
    int width = 0, height = 0;
    bool alpha = false;  // the picture uses its alpha channel
};

// The chunk of a still WebP file as WebPEncode writes a lossless one (RIFF, WEBP and
// one VP8L chunk), with its size; false when the bytes are not that.
bool webp_frame_info(const std::vector<std::uint8_t>& still, WebpFrameInfo& info);

// The header for a canvas, with `riff_size` the whole file's bytes less 8, looping
// forever on opaque black.
std::vector<std::uint8_t> webp_animation_header(int width, int height, std::uint64_t riff_size, bool alpha);

// Appends the ANMF chunk of a coded frame (see webp_frame_info), shown for
// `duration` milliseconds (at most 24 bits); returns the bytes appended.
std::size_t append_webp_anmf(const WebpFrame& frame, const WebpFrameInfo& info, std::int64_t duration,
                             std::vector<std::uint8_t>& out);

// The whole file for an animation of one frame that fills the canvas, which the
// muxer writes as a still picture: a VP8X chunk only for alpha.
std::vector<std::uint8_t> webp_still_file(const WebpFrame& frame, const WebpFrameInfo& info);

}  // namespace output
