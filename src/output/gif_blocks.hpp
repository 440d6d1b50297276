#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "output/frame_diff.hpp"

namespace output {

// A GIF colour table: the colours, then one transparent entry after them.
struct GifColours {
    std::vector<std::uint32_t> colours;
    int transparent() const { return static_cast<int>(colours.size()); }
};

struct GifMapDeleter {
    void operator()(ColorMapObject* m) const { GifFreeMapObject(m); }
};
using GifMap = std::unique_ptr<ColorMapObject, GifMapDeleter>;

// The table as giflib takes it: a power of two of entries, at least 2. nullptr
// when out of memory.
GifMap make_gif_map(const GifColours& table);

// Encodes frames into the bytes of their GIF blocks (control extension with delay
// and transparent entry, image descriptor, local table, LZW data) with an encoder
// of its own, so that frames can be encoded on several threads and the blocks
// written in order. Only the rectangle that changed is coded, unchanged pixels
// transparent, in the screen's table when it holds the frame's colours, else in a
// local table of the frame's colours.
class GifBlocks {
public:
    // `screen`: the screen's colour table; width and height of the canvas.
    GifBlocks(int width, int height, const GifColours& screen);
    ~GifBlocks();
    GifBlocks(const GifBlocks&) = delete;
    GifBlocks& operator=(const GifBlocks&) = delete;

    // Appends the blocks of `now` after `before` (empty: the first frame), shown for
    // `delays` hundredths: the picture with the first, frames that change nothing
    // with the rest. False with a reason when it cannot.
    bool encode(const picture::Frame& before, const picture::Frame& now, const std::vector<std::int64_t>& delays,
                std::vector<std::uint8_t>& out, std::string& reason);

private:
    static int output(GifFileType* gif, const GifByteType* bytes, int n);
    bool control(std::int64_t delay, int transparent);
    bool change(std::int64_t delay);
    bool nothing(std::int64_t delay);

    GifFileType* gif_ = nullptr;
    GifColours screen_;
    std::vector<std::uint8_t>* out_ = nullptr;  // where giflib's bytes go; none before the first frame
    FrameChange change_;
    std::array<GifPixelType, 256> remap_{};
    std::vector<GifPixelType> row_;
};

}  // namespace output
