#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/common/screen_render.hpp"
#include "frontends/recording/webp_writer.hpp"

namespace recording {

// A run of consecutive frames for one WebPAnimEncoder of its own, so that several
// runs are encoded side by side. A run after the first starts from `prime`, the
// canvas before it: the encoder codes the run's frames as changes to it, and the
// joined animation leaves the prime out.
struct WebpSegment {
    struct Item {
        std::shared_ptr<const frontends::Frame> frame;
        std::int64_t from = 0, to = 0;  // milliseconds
    };
    std::shared_ptr<const frontends::Frame> prime;  // null for the first run
    std::vector<Item> items;
};

// The run as a WebP animation of its own; false with a reason when it cannot. Each
// picture is let go once the encoder has it, so a long run does not hold them all.
bool encode_webp_segment(WebpSegment segment, int width, int height, const WebpSettings& settings,
                         std::vector<std::uint8_t>& out, std::string& reason);

// The runs' animations as one, in order, each prime left out (its time, if any, goes
// to the frame before it), looping forever.
bool join_webp_segments(const std::vector<std::vector<std::uint8_t>>& segments, int width, int height,
                        std::vector<std::uint8_t>& out, std::string& reason);

}  // namespace recording
