/*
 * Puts together the bytes of a WebP file, and checks the coded stills that its frames come from.
 * webp_frame_info accepts one exact layout and reads the size and alpha from it; the functions
 * that take a frame count on that layout when they skip its first 12 bytes and copy the rest
 * unchanged. Numbers go out lowest byte first, and a size leaves out the 8 bytes of tag and size
 * in front of it.
 */
#include "output/webp_container.hpp"

#include <cstring>

namespace output {

namespace {

constexpr std::size_t chunk_header = 8;
constexpr std::size_t riff_header = 12;  // "RIFF", size, "WEBP"
constexpr std::size_t anmf_fields = 16;
constexpr std::uint8_t vp8l_signature = 0x2F;
constexpr std::uint8_t alpha_flag = 0x10, animation_flag = 0x02;
constexpr std::uint8_t no_blend_flag = 0x02;

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would not fit
// once moved up by 24.
std::uint32_t read_le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Bits above the given number of bytes are dropped without notice, so the caller must pass a value
// that fits.
void put_le(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

void put_riff(std::vector<std::uint8_t>& out, std::uint64_t riff_size) {
    put_tag(out, "RIFF");
    put_le(out, riff_size, 4);
    put_tag(out, "WEBP");
}

void put_vp8x(std::vector<std::uint8_t>& out, std::uint8_t flags, int width, int height) {
    put_tag(out, "VP8X");
    put_le(out, 10, 4);
    // The flags take one byte; the other three are reserved and stay zero.
    put_le(out, flags, 4);
    put_le(out, static_cast<std::uint64_t>(width - 1), 3);
    put_le(out, static_cast<std::uint64_t>(height - 1), 3);
}

// The frame's VP8L chunk, padding and all.
const std::uint8_t* chunk_of(const WebpFrame& frame) { return frame.bytes.data() + riff_header; }
// The frame must hold at least the 12 bytes of the RIFF header, or this unsigned difference wraps
// round.
std::size_t chunk_bytes(const WebpFrame& frame) { return frame.bytes.size() - riff_header; }

}  // namespace

bool webp_frame_info(const std::vector<std::uint8_t>& still, WebpFrameInfo& info) {
    // The VP8L header: its signature, then 14 bits of width less one, 14 of height
    // less one and one for alpha.
    constexpr std::size_t vp8l_header = 5;
    if (still.size() < riff_header + chunk_header + vp8l_header) return false;
    const std::uint8_t* p = still.data();
    if (std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WEBPVP8L", 8) != 0) return false;
    const std::uint64_t payload = read_le32(p + 16);
    // A chunk takes an even number of bytes, but its size field leaves out the padding: a payload
    // of 21 takes 22, so the RIFF size must be 34 and the whole file 42 bytes.
    const std::uint64_t padded = payload + (payload & 1);
    if (read_le32(p + 4) != 4 + chunk_header + padded || still.size() != riff_header + chunk_header + padded)
        return false;
    const std::uint8_t* h = p + riff_header + chunk_header;
    if (payload < vp8l_header || h[0] != vp8l_signature) return false;
    const std::uint32_t bits = read_le32(h + 1);
    // The fields hold one less than the size, so 639 stored means 640 pixels.
    info.width = static_cast<int>(bits & 0x3FFF) + 1;
    info.height = static_cast<int>(bits >> 14 & 0x3FFF) + 1;
    info.alpha = (bits >> 28 & 1) != 0;
    return true;
}

std::vector<std::uint8_t> webp_animation_header(int width, int height, std::uint64_t riff_size, bool alpha) {
    std::vector<std::uint8_t> out;
    // The length is the same whatever the arguments, which lets a finished header be written over
    // an earlier one in place.
    out.reserve(webp_header_bytes);
    put_riff(out, riff_size);
    put_vp8x(out, static_cast<std::uint8_t>(animation_flag | (alpha ? alpha_flag : 0)), width, height);
    put_tag(out, "ANIM");
    put_le(out, 6, 4);
    put_le(out, 0xFF000000u, 4);  // opaque black, stored as blue, green, red, alpha
    put_le(out, 0, 2);            // loop forever
    return out;
}

std::size_t append_webp_anmf(const WebpFrame& frame, const WebpFrameInfo& info, std::int64_t duration,
                             std::vector<std::uint8_t>& out) {
    const std::size_t before = out.size();
    put_tag(out, "ANMF");
    // The copied chunk already has its padding and the fields take 16 bytes, so the ANMF chunk is
    // even and needs none of its own.
    put_le(out, anmf_fields + chunk_bytes(frame), 4);
    // Halving loses the last bit, so the offsets must be even: 6 is stored as 3, but so would 7
    // be.
    put_le(out, static_cast<std::uint64_t>(frame.x / 2), 3);
    put_le(out, static_cast<std::uint64_t>(frame.y / 2), 3);
    put_le(out, static_cast<std::uint64_t>(info.width - 1), 3);
    put_le(out, static_cast<std::uint64_t>(info.height - 1), 3);
    put_le(out, static_cast<std::uint64_t>(duration), 3);
    out.push_back(frame.blend ? 0 : no_blend_flag);  // never disposed
    out.insert(out.end(), chunk_of(frame), chunk_of(frame) + chunk_bytes(frame));
    return out.size() - before;
}

std::vector<std::uint8_t> webp_still_file(const WebpFrame& frame, const WebpFrameInfo& info) {
    std::vector<std::uint8_t> out;
    // With alpha, VP8X adds 18 bytes, its header and 10 of payload; the 4 in the RIFF size is for
    // "WEBP".
    const std::size_t vp8x = info.alpha ? chunk_header + 10 : 0;
    put_riff(out, 4 + vp8x + chunk_bytes(frame));
    if (info.alpha) put_vp8x(out, alpha_flag, info.width, info.height);
    out.insert(out.end(), chunk_of(frame), chunk_of(frame) + chunk_bytes(frame));
    return out;
}

}  // namespace output
