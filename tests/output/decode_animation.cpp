/*
 * Decodes GIF and WebP animations into full canvases and hands each decoded frame to a callback
 * with its start and end time, while gathering totals for the caller. Both decoders paint into one
 * canvas that they reuse, so a callback that wants to keep a picture must copy it. Times stay in
 * the format's own unit. A GIF is read whole before the first callback, whereas a WebP can fail
 * after some frames were shown, so the ok flag counts only after the return.
 */
#include "decode_animation.hpp"

#include <gif_lib.h>
#include <webp/demux.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace rectest {

AnimationInfo decode_gif(const std::string& path, const Shown& shown) {
    AnimationInfo info;
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    if (!gif) return info;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &err);
        return info;
    }
    info.width = gif->SWidth;
    info.height = gif->SHeight;
    info.frames = gif->ImageCount;
    // The loop count rides in the NETSCAPE2.0 application block before the first image.
    if (gif->ImageCount > 0) {
        const SavedImage& first = gif->SavedImages[0];
        // The name and its data are two neighbouring blocks, so the loop stops one short of the
        // end.
        for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock& b = first.ExtensionBlocks[i];
            // The count is stored low byte first: data bytes 1, 5, 1 give 5 | 1 << 8 = 261.
            // Without this block the count stays -1.
            const ExtensionBlock& sub = first.ExtensionBlocks[i + 1];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0" && sub.ByteCount == 3)
                info.loop_count = sub.Bytes[1] | sub.Bytes[2] << 8;
        }
    }
    picture::Frame canvas;
    canvas.width = gif->SWidth;
    canvas.height = gif->SHeight;
    canvas.rgb.assign(static_cast<std::size_t>(canvas.width) * canvas.height, 0);
    std::int64_t t = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& img = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        // No colour index equals this value, while the zero of an empty block would make index 0
        // see-through.
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
        // GIF tables have power-of-two sizes, so 17 colours take a table of 32; the limit is
        // therefore 32.
        if (img.ImageDesc.ColorMap && img.ImageDesc.ColorMap->ColorCount > 32) info.local_tables_at_most_17 = false;
        const GifImageDesc& d = img.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int c = img.RasterBits[y * d.Width + x];
                // The canvas keeps what earlier frames painted here.
                if (c == gcb.TransparentColor) continue;
                const GifColorType& e = map->Colors[c];
                canvas.rgb[static_cast<std::size_t>(d.Top + y) * canvas.width + d.Left + x] =
                    static_cast<std::uint32_t>(e.Red) << 16 | static_cast<std::uint32_t>(e.Green) << 8 | e.Blue;
            }
        if (gcb.DisposalMode != DISPOSE_DO_NOT) info.keeps_every_frame = false;
        // Delays of 5 and 10 are shown as 0 to 5 and 5 to 15.
        shown(t, t + gcb.DelayTime, canvas);
        t += gcb.DelayTime;
    }
    info.total_ticks = t;
    info.ok = true;
    DGifCloseFile(gif, &err);
    return info;
}

AnimationInfo decode_webp(const std::string& path, const Shown& shown) {
    AnimationInfo info;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // This only points at the bytes, which must outlive the decoder.
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return info;
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* dec = WebPAnimDecoderNew(&data, &options);
    if (!dec) return info;
    WebPAnimInfo anim;
    WebPAnimDecoderGetInfo(dec, &anim);
    info.width = static_cast<int>(anim.canvas_width);
    info.height = static_cast<int>(anim.canvas_height);
    info.frames = static_cast<int>(anim.frame_count);
    info.loop_count = static_cast<int>(anim.loop_count);
    picture::Frame canvas;
    canvas.width = info.width;
    canvas.height = info.height;
    canvas.rgb.resize(static_cast<std::size_t>(info.width) * info.height);
    std::int64_t t = 0;
    info.ok = true;
    while (WebPAnimDecoderHasMoreFrames(dec)) {
        std::uint8_t* rgba = nullptr;
        int end = 0;
        // The end is counted from the start of the animation, not from this frame, so t is set to
        // it below and not added to. The pixels belong to the decoder.
        if (!WebPAnimDecoderGetNext(dec, &rgba, &end)) {
            info.ok = false;
            break;
        }
        for (std::size_t i = 0; i < canvas.rgb.size(); ++i) {
            const std::uint8_t* p = rgba + 4 * i;
            // Every pixel of a recording is opaque; a see-through one is a fault.
            canvas.rgb[i] = p[3] == 255 ? (std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]) : 0xFF000000u;
        }
        shown(t, end, canvas);
        t = end;
    }
    info.total_ticks = t;
    WebPAnimDecoderDelete(dec);
    return info;
}

}  // namespace rectest
