/*
 * Turns the change between two screen frames into a lossless still WebP picture, with the place
 * and blending it needs in an animation. Settings are checked before a picture is allocated, so a
 * refusal there leaves nothing to free. The pixels are then filled in, and encode() codes them and
 * frees the picture whether or not it succeeds.
 */
#include "output/webp_frame.hpp"

#include <webp/encode.h>

#include <algorithm>

#include "output/frame_diff.hpp"

namespace output {

namespace {

constexpr std::uint32_t opaque = 0xFF000000u;
constexpr std::uint32_t transparent = 0;

bool lossless_config(const WebpSettings& settings, WebPConfig& config) {
    if (!WebPConfigInit(&config)) return false;
    config.lossless = 1;
    config.method = settings.method;
    config.quality = settings.quality;
    // Unchanged pixels are already transparent black, as libwebp would make them
    // without `exact`: this spares it that pass over every pixel, for the same bytes.
    config.exact = 1;
    // WebPConfigInit only fills in defaults; this is what turns down a method or quality out of
    // range.
    return WebPValidateConfig(&config) != 0;
}

const char* reason_of(WebPEncodingError e) {
    switch (e) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY: return "out of memory";
    case VP8_ENC_ERROR_BAD_DIMENSION: return "a frame of a size WebP cannot hold";
    default: return "could not encode a frame";
    }
}

// Codes `pic` into `out`; frees the picture.
bool encode(WebPPicture& pic, const WebPConfig& config, std::vector<std::uint8_t>& out, std::string& reason) {
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    // libwebp hands its output to this callback, which gathers it in `writer` through custom_ptr;
    // both need to last only as long as WebPEncode.
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &pic) != 0;
    if (ok)
        out.assign(writer.mem, writer.mem + writer.size);
    else
        reason = reason_of(pic.error_code);
    // Reached on success and failure alike, after the bytes are copied out, as the writer's memory
    // is libwebp's own.
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&pic);
    return ok;
}

bool allocate(WebPPicture& pic, int w, int h, std::string& reason) {
    if (!WebPPictureInit(&pic)) {
        reason = "this libwebp does not match its headers";
        return false;
    }
    // Set before the allocation, which goes by it to choose between ARGB and YUV planes.
    pic.use_argb = 1;
    pic.width = w;
    pic.height = h;
    if (!WebPPictureAlloc(&pic)) {
        reason = "out of memory";
        return false;
    }
    return true;
}

}  // namespace

bool valid_webp_settings(const WebpSettings& settings) {
    WebPConfig config;
    return lossless_config(settings, config);
}

bool encode_webp_frame(const picture::Frame& before, const picture::Frame& now, const WebpSettings& settings,
                       WebpFrame& out, std::string& reason) {
    WebPConfig config;
    if (!lossless_config(settings, config)) {
        reason = "bad WebP settings";
        return false;
    }
    const bool first = before.width == 0 || before.height == 0;
    picture::Rect r = first ? picture::Rect{0, 0, now.width, now.height} : changed_rect(before, now);
    if (r.empty()) r = picture::Rect{0, 0, 1, 1};  // the caller hands over changes only; stay valid all the same
    // Offsets are stored halved: widen the rectangle to an even corner.
    r.w += r.x & 1;
    r.h += r.y & 1;
    // The size grows before the corner moves, so that the far edge stays put: x 5 and width 3
    // become x 4 and width 4, both ending at 8.
    r.x &= ~1;
    r.y &= ~1;
    WebPPicture pic;
    if (!allocate(pic, r.w, r.h, reason)) return false;
    for (int y = 0; y < r.h; ++y) {
        // One index serves both frames, so after the first they must have the same size.
        const std::size_t at = static_cast<std::size_t>(r.y + y) * now.width + r.x;
        const std::uint32_t* n = now.rgb.data() + at;
        // Rows are argb_stride pixels apart, which need not be the picture's width.
        std::uint32_t* dst = pic.argb + static_cast<std::size_t>(y) * pic.argb_stride;
        if (first) {
            for (int x = 0; x < r.w; ++x) dst[x] = opaque | n[x];
        } else {
            const std::uint32_t* b = before.rgb.data() + at;
            for (int x = 0; x < r.w;) {
                // Jumps from one changed pixel to the next; r.w means that no more follow in this
                // row. In a row of 6 with changes at 2 and 3, pixels 0 and 1 are cleared, 2 and 3
                // copied, then 4 and 5 cleared before the loop ends.
                const int changed = first_difference(b, n, x, r.w);
                std::fill(dst + x, dst + changed, transparent);
                if (changed == r.w) break;
                dst[changed] = opaque | n[changed];
                x = changed + 1;
            }
        }
    }
    out.x = r.x;
    out.y = r.y;
    // The first frame has nothing beneath it and replaces the canvas; later ones must blend, or
    // their transparent pixels would wipe what stayed the same.
    out.blend = !first;
    return encode(pic, config, out.bytes, reason);
}

bool encode_webp_filler(WebpFrame& out, std::string& reason) {
    WebPConfig config;
    if (!lossless_config(WebpSettings{}, config)) {
        reason = "bad WebP settings";
        return false;
    }
    WebPPicture pic;
    if (!allocate(pic, 1, 1, reason)) return false;
    // Blended over the canvas, this pixel changes nothing, so the picture before it stays on show.
    pic.argb[0] = transparent;
    out.x = out.y = 0;
    out.blend = true;
    return encode(pic, config, out.bytes, reason);
}

}  // namespace output
