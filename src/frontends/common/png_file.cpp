/*
 * Writes a frame of packed red, green and blue pixels through libpng: as a palette picture of 4 or
 * 8 bits a pixel when its colours fit in a palette, as 8-bit RGB otherwise. The overload taking a
 * path opens the file and passes it to the one taking a stream, which closes it on each of its
 * returns. Indexing comes first, because its outcome sets the depth and colour type in the header;
 * the palette and the rows, top to bottom, follow.
 */
#include "frontends/common/png_file.hpp"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace frontends {

namespace {

// The picture's colours as palette entries and each pixel as its entry's number;
// false when there are more than a palette holds. The emulated screen shows at
// most 16 colours at a time, so its pictures nearly always fit, in half the bytes
// of RGB.
struct Indexed {
    bool fits = false;
    int depth = 8;
    std::vector<png_color> palette;
    std::vector<png_byte> pixels;
};

// Numbers the colours in the order they first appear. On false the palette is full and the pixels
// are only partly numbered, so neither may be used.
bool index_colours(const frontends::Frame& frame, Indexed& out) {
    std::unordered_map<std::uint32_t, png_byte> number;
    out.pixels.resize(frame.rgb.size());
    std::uint32_t last = 0;
    png_byte last_number = 0;
    for (std::size_t i = 0; i < frame.rgb.size(); ++i) {
        const std::uint32_t c = frame.rgb[i];
        // A run of one colour skips the map. The first pixel must not: `last` starts at 0, so a
        // black one would pass as already numbered and never enter the palette.
        if (i == 0 || c != last) {
            // At the 257th colour the size, 256, wraps to 0 in the cast, but the check below
            // returns before that number is used.
            const auto [it, added] = number.try_emplace(c, static_cast<png_byte>(out.palette.size()));
            if (added) {
                if (out.palette.size() == PNG_MAX_PALETTE_LENGTH) return false;
                out.palette.push_back(
                    png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
            }
            last = c;
            last_number = it->second;
        }
        out.pixels[i] = last_number;
    }
    return true;
}

}  // namespace

bool write_png(const std::string& path, const frontends::Frame& frame, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return write_png(f, path, frame, error);
}

bool write_png(std::FILE* f, const std::string& path, const frontends::Frame& frame, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = path + ": out of memory";
        return false;
    }
    Indexed indexed;
    indexed.fits = index_colours(frame, indexed);
    indexed.depth = indexed.fits && indexed.palette.size() <= 16 ? 4 : 8;
    // Three bytes a pixel is the widest layout, so one buffer serves all three. It is made before
    // setjmp, like `indexed`, so that a jump back skips no destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
    // libpng reports an error by jumping back here, where setjmp then returns non-zero; hence the
    // calls below test no results, and none of them may come before this.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = path + ": could not write the PNG";
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height),
                 indexed.depth, indexed.fits ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed.fits) png_set_PLTE(png, info, indexed.palette.data(), static_cast<int>(indexed.palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * frame.width;
        if (indexed.fits && indexed.depth == 4) {  // two pixels a byte, the left one high
            // Cleared for each row because the pixels are ORed in: 3 then 10 make 0x3A. With an
            // odd width the last low half stays 0.
            std::fill(row.begin(), row.end(), png_byte{0});
            for (int x = 0; x < frame.width; ++x)
                row[x / 2] |= static_cast<png_byte>(indexed.pixels[at + x] << (x % 2 ? 0 : 4));
        } else if (indexed.fits) {
            std::copy(indexed.pixels.begin() + static_cast<std::ptrdiff_t>(at),
                      indexed.pixels.begin() + static_cast<std::ptrdiff_t>(at + frame.width), row.begin());
        } else {
            const std::uint32_t* src = frame.rgb.data() + at;
            for (int x = 0; x < frame.width; ++x) {
                row[x * 3 + 0] = static_cast<png_byte>(src[x] >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(src[x]);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // stdio may hold back bytes until the close, so a full disk can show only here.
    if (std::fclose(f) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace frontends
