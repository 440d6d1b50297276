/*
 * Encodes runs of frames with libwebp's animation encoder and joins the resulting files into one
 * animation. A run is fed through a single reused ARGB picture, each frame with its start time,
 * and closed with the end time of the last. Joining reads the frames back out of each file, drops
 * the first one of every run but the first, and pushes the rest into a new mux. The runs must come
 * in playing order, because nothing here sorts them.
 */
#include "frontends/recording/webp_segments.hpp"

#include <webp/encode.h>
#include <webp/mux.h>

namespace recording {

namespace {

// Frees both on every return path. The picture is zeroed from the start, so a return before its
// allocation finds no pixels to free.
struct Encoder {
    WebPAnimEncoder* enc = nullptr;
    WebPPicture picture{};
    ~Encoder() {
        if (enc) WebPAnimEncoderDelete(enc);
        WebPPictureFree(&picture);
    }
};

void fill(WebPPicture& pic, const frontends::Frame& f) {
    for (int y = 0; y < f.height; ++y) {
        const std::uint32_t* src = f.rgb.data() + static_cast<std::size_t>(y) * f.width;
        std::uint32_t* dst = pic.argb + static_cast<std::size_t>(y) * pic.argb_stride;
        int x = 0;
        for (; x + 4 <= f.width; x += 4) {  // four at a time: the compiler makes it one vector step
            dst[x] = 0xFF000000u | src[x];
            dst[x + 1] = 0xFF000000u | src[x + 1];
            dst[x + 2] = 0xFF000000u | src[x + 2];
            dst[x + 3] = 0xFF000000u | src[x + 3];
        }
        for (; x < f.width; ++x) dst[x] = 0xFF000000u | src[x];
    }
}

// Owns the bitstreams that WebPMuxGetFrame allocates, so they outlive the mux they came from and
// are freed on every return.
struct Frames {
    std::vector<WebPMuxFrameInfo> infos;
    ~Frames() {
        for (auto& i : infos) WebPDataClear(&i.bitstream);
    }
};

}  // namespace

bool encode_webp_segment(WebpSegment segment, int width, int height, const WebpSettings& settings,
                         std::vector<std::uint8_t>& out, std::string& reason) {
    WebPAnimEncoderOptions options;
    WebPConfig config;
    Encoder e;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config) || !WebPPictureInit(&e.picture)) {
        reason = "this libwebp does not match its headers";
        return false;
    }
    options.anim_params.loop_count = 0;
    options.anim_params.bgcolor = 0xFF000000;
    options.kmin = settings.kmin;
    options.kmax = settings.kmax;
    options.allow_mixed = 0;
    options.minimize_size = 0;
    config.lossless = 1;
    config.method = settings.method;
    config.quality = settings.quality;
    e.enc = WebPAnimEncoderNew(width, height, &options);
    e.picture.use_argb = 1;
    e.picture.width = width;
    e.picture.height = height;
    if (!e.enc || !WebPPictureAlloc(&e.picture)) {
        reason = "out of memory";
        return false;
    }
    // Set ahead for all the failures below, so `reason` holds this text after a success too; only
    // the return value tells.
    reason = "could not encode a frame";
    // A run needs at least one item, for front() here and back() below.
    const int start = static_cast<int>(segment.items.front().from);
    // The prime gets the same start time as the first item, so it takes no time of its own unless
    // the encoder merges an equal first frame into it.
    if (segment.prime) {
        fill(e.picture, *segment.prime);
        segment.prime.reset();
        if (!WebPAnimEncoderAdd(e.enc, &e.picture, start, &config)) return false;
    }
    for (auto& item : segment.items) {
        fill(e.picture, *item.frame);
        item.frame.reset();
        if (!WebPAnimEncoderAdd(e.enc, &e.picture, static_cast<int>(item.from), &config)) return false;
    }
    WebPData data;
    WebPDataInit(&data);
    // A null picture ends the input: its timestamp gives the last frame its duration, which the
    // encoder could not know otherwise.
    if (!WebPAnimEncoderAdd(e.enc, nullptr, static_cast<int>(segment.items.back().to), nullptr) ||
        !WebPAnimEncoderAssemble(e.enc, &data)) {
        WebPDataClear(&data);
        return false;
    }
    out.assign(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return true;
}

bool join_webp_segments(const std::vector<std::vector<std::uint8_t>>& segments, int width, int height,
                        std::vector<std::uint8_t>& out, std::string& reason) {
    reason = "could not join the animation";
    if (segments.size() == 1) {  // nothing to leave out
        out = segments.front();
        return true;
    }
    Frames frames;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const WebPData data{segments[s].data(), segments[s].size()};
        WebPMux* mux = WebPMuxCreate(&data, 0);
        if (!mux) return false;
        int n = 0;
        WebPMuxNumChunks(mux, WEBP_CHUNK_ANMF, &n);
        // Mux frames count from 1; index 0 would mean the last one.
        for (int i = 1; i <= n; ++i) {
            WebPMuxFrameInfo info{};
            if (WebPMuxGetFrame(mux, static_cast<std::uint32_t>(i), &info) != WEBP_MUX_OK) {
                WebPMuxDelete(mux);
                return false;
            }
            if (s > 0 && i == 1) {  // the prime
                // Time on the prime belongs to the picture already showing: a frame of 100 ms
                // followed by a prime of 40 ms becomes 140 ms.
                if (!frames.infos.empty()) frames.infos.back().duration += info.duration;
                WebPDataClear(&info.bitstream);
                continue;
            }
            frames.infos.push_back(info);
        }
        WebPMuxDelete(mux);
    }
    WebPMux* joined = WebPMuxNew();
    if (!joined) return false;
    bool ok = true;
    // The 1 makes the mux copy the bytes. After a failure the remaining frames are skipped.
    for (const auto& info : frames.infos) ok = ok && WebPMuxPushFrame(joined, &info, 1) == WEBP_MUX_OK;
    WebPMuxAnimParams params{0xFF000000, 0};
    ok = ok && WebPMuxSetCanvasSize(joined, width, height) == WEBP_MUX_OK &&
         WebPMuxSetAnimationParams(joined, &params) == WEBP_MUX_OK;
    WebPData data;
    WebPDataInit(&data);
    ok = ok && WebPMuxAssemble(joined, &data) == WEBP_MUX_OK;
    if (ok) out.assign(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    WebPMuxDelete(joined);
    return ok;
}

}  // namespace recording
