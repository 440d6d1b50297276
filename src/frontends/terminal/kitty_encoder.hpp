#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/terminal/drawn_from.hpp"
#include "frontends/terminal/sixel_encoder.hpp"

namespace terminal {

// Where and how a kitty image is shown: at the cursor's cell, `offset_x` and
// `offset_y` pixels into it, above the images of lower `z` (and, at one z, above
// those of lower ids).
struct KittyPlacement {
    std::uint32_t id = 1;
    int z = 0;
    int offset_x = 0;
    int offset_y = 0;
};

// Writes images in kitty's graphics protocol: the pixels themselves (RGB, or RGBA
// where some are left see-through), deflated and in base64 chunks of 4096, with
// no reply asked for and the cursor left where it is. Exact in every pixel.
class KittyEncoder {
public:
    // The image of `area`; where `skip` is given (same shape and stride), the
    // pixels equal to it are transparent. Nothing is written when `skip` leaves
    // no pixel.
    void encode(const IndexedArea& area, const ColourTable& colours, const std::uint8_t* skip,
                const KittyPlacement& where, std::string& out);

private:
    std::vector<std::uint8_t> raw_, packed_;
};

// Takes every image off the screen and out of the terminal's memory.
constexpr const char* kitty_delete_all = "\x1b_Ga=d,d=A,q=2\x1b\\";

// The base64 of `data`, appended.
void append_base64(std::string& out, const std::uint8_t* data, std::size_t n);

}  // namespace terminal
