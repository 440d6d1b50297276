#pragma once
// Reads a recording back, frame by frame, as a viewer shows it.
#include <cstdint>
#include <functional>
#include <string>

#include "frontends/common/screen_render.hpp"

namespace rectest {

struct AnimationInfo {
    bool ok = false;
    int width = 0, height = 0;
    int frames = 0;
    std::int64_t total_ticks = 0;  // delays added up, in the format's unit
    int loop_count = -1;           // 0: forever
    bool local_tables_at_most_17 = true;
    bool keeps_every_frame = true;  // GIF: each frame stays under the next (no disposal)  // GIF: every local table
                                    // holds at most 16 colours and one transparent
};

// `shown(from, to, canvas)` for every frame: the whole canvas as it stands after the
// frame, shown from tick `from` to tick `to` (hundredths for GIF, milliseconds for
// WebP), counted from the start of the animation.
using Shown = std::function<void(std::int64_t from, std::int64_t to, const frontends::Frame& canvas)>;

AnimationInfo decode_gif(const std::string& path, const Shown& shown);
AnimationInfo decode_webp(const std::string& path, const Shown& shown);

}  // namespace rectest
