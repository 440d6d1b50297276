#include "output/gif_blocks.hpp"

#include <algorithm>

namespace output {

GifMap make_gif_map(const GifColours& table) {
    int size = 2;
    while (size < table.transparent() + 1) size *= 2;
    std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < table.colours.size(); ++i) {
        const std::uint32_t c = table.colours[i];
        entries[i] = GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                                  static_cast<GifByteType>(c)};
    }
    return GifMap(GifMakeMapObject(size, entries.data()));
}

GifBlocks::GifBlocks(int width, int height, const GifColours& screen) : screen_(screen) {
    int err = 0;
    gif_ = EGifOpen(this, &GifBlocks::output, &err);
    if (!gif_) return;
    // giflib codes image blocks only after a screen descriptor, whose bytes the
    // file already has from the writer: they go nowhere here.
    const GifMap map = make_gif_map(screen_);
    EGifSetGifVersion(gif_, true);
    if (!map || EGifPutScreenDesc(gif_, width, height, 8, 0, map.get()) != GIF_OK) {
        EGifCloseFile(gif_, &err);
        gif_ = nullptr;
    }
}

GifBlocks::~GifBlocks() {
    out_ = nullptr;  // the trailer belongs to the writer
    int err = 0;
    if (gif_) EGifCloseFile(gif_, &err);
}

int GifBlocks::output(GifFileType* gif, const GifByteType* bytes, int n) {
    auto* self = static_cast<GifBlocks*>(gif->UserData);
    if (self->out_) self->out_->insert(self->out_->end(), bytes, bytes + n);
    return n;
}

bool GifBlocks::encode(const picture::Frame& before, const picture::Frame& now,
                       const std::vector<std::int64_t>& delays, std::vector<std::uint8_t>& out, std::string& reason) {
    if (!gif_) {
        reason = "could not start the GIF encoder";
        return false;
    }
    diff_frames(before, now, change_);
    if (change_.too_many_colours) {
        reason = "more than 255 colours in one frame";
        return false;
    }
    out_ = &out;
    bool ok = change_.rect.empty() ? nothing(delays[0]) : change(delays[0]);
    for (std::size_t i = 1; ok && i < delays.size(); ++i) ok = nothing(delays[i]);
    out_ = nullptr;
    if (!ok) reason = "could not encode a frame";
    return ok;
}

bool GifBlocks::control(std::int64_t delay, int transparent) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = static_cast<int>(delay);
    gcb.TransparentColor = transparent;
    GifByteType bytes[4];
    EGifGCBToExtension(&gcb, bytes);
    return EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, bytes) == GIF_OK;
}

bool GifBlocks::change(std::int64_t delay) {
    // The screen's table when it holds every colour of the change, else a local one.
    bool local = false;
    for (std::size_t i = 0; i < change_.colours.size() && !local; ++i) {
        const auto it = std::find(screen_.colours.begin(), screen_.colours.end(), change_.colours[i]);
        local = it == screen_.colours.end();
        remap_[i] = static_cast<GifPixelType>(it - screen_.colours.begin());
    }
    GifColours own;
    int transparent = screen_.transparent();
    GifMap map;
    if (local) {
        own.colours = change_.colours;
        for (std::size_t i = 0; i < own.colours.size(); ++i) remap_[i] = static_cast<GifPixelType>(i);
        transparent = own.transparent();
        map = make_gif_map(own);
        if (!map) return false;
    }
    remap_[FrameChange::unchanged] = static_cast<GifPixelType>(transparent);
    const picture::Rect r = change_.rect;
    if (!control(delay, transparent) || EGifPutImageDesc(gif_, r.x, r.y, r.w, r.h, false, map.get()) != GIF_OK)
        return false;
    // giflib keeps a copy of a local table, and drops it without freeing at the next
    // image that has none. The table is written by now: free the copy here.
    if (gif_->Image.ColorMap) {
        GifFreeMapObject(gif_->Image.ColorMap);
        gif_->Image.ColorMap = nullptr;
    }
    row_.resize(static_cast<std::size_t>(r.w));
    const std::uint8_t* src = change_.pixels.data();
    for (int y = 0; y < r.h; ++y, src += r.w) {
        for (int x = 0; x < r.w; ++x) row_[x] = remap_[src[x]];
        if (EGifPutLine(gif_, row_.data(), r.w) != GIF_OK) return false;
    }
    return true;
}

// One transparent pixel: a frame that only carries a delay.
bool GifBlocks::nothing(std::int64_t delay) {
    GifPixelType pixel = static_cast<GifPixelType>(screen_.transparent());
    return control(delay, screen_.transparent()) && EGifPutImageDesc(gif_, 0, 0, 1, 1, false, nullptr) == GIF_OK &&
           EGifPutLine(gif_, &pixel, 1) == GIF_OK;
}

}  // namespace output
