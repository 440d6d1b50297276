#pragma once
// Reads a recording back, frame by frame, as a viewer shows it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/screen_render.hpp"

namespace rectest {

struct AnimationInfo {
    bool ok = false;
    int width = 0, height = 0;
    int frames = 0;
    std::int64_t total_ticks = 0;         // delays added up, in the format's unit
    int loop_count = -1;                  // 0: forever
    bool local_tables_at_most_17 = true;  // GIF: every local table holds at most 16 colours and one transparent
    bool keeps_every_frame = true;        // GIF: each frame stays under the next (no disposal)
};

// `shown(from, to, canvas)` for every frame: the whole canvas as it stands after the
// frame, shown from tick `from` to tick `to` (hundredths for GIF, milliseconds for
// WebP), counted from the start of the animation.
using Shown = std::function<void(std::int64_t from, std::int64_t to, const picture::Frame& canvas)>;

AnimationInfo decode_gif(const std::string& path, const Shown& shown);
AnimationInfo decode_webp(const std::string& path, const Shown& shown);

// A picture's pixels as one number, to compare frames cheaply.
inline std::size_t hash_of(const picture::Frame& f) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(f.rgb.data()), f.rgb.size() * sizeof(std::uint32_t)));
}

// The picture as the animation's canvas must show it: whole pixels, nearest.
inline picture::Frame on_canvas(const picture::Frame& in, int w, int h) {
    picture::Frame out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.rgb[static_cast<std::size_t>(y) * w + x] =
                in.rgb[static_cast<std::size_t>(y * in.height / h) * in.width + x * in.width / w];
    return out;
}

}  // namespace rectest
