#include "output/png_file.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <unordered_map>
#include <vector>

#include "settings/echo_value.hpp"

namespace output {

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

bool index_colours(const picture::Frame& frame, Indexed& out) {
    std::unordered_map<std::uint32_t, png_byte> number;
    out.pixels.resize(frame.rgb.size());
    std::uint32_t last = 0;
    png_byte last_number = 0;
    for (std::size_t i = 0; i < frame.rgb.size(); ++i) {
        const std::uint32_t c = frame.rgb[i];
        if (i == 0 || c != last) {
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

namespace {

// Where the PNG's bytes go, and libpng's first complaint: its messages become part of
// our one line, and a warning is no failure.
struct PngOutput {
    AtomicFile* file;
    std::string message;
};

[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
    auto* out = static_cast<PngOutput*>(png_get_error_ptr(png));
    if (out->message.empty()) out->message = message ? message : "";
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void write_png_bytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (!out->file->write(data, n)) png_error(png, "write failed");
}

void flush_png_bytes(png_structp) {}

// The rows through libpng. Its errors jump back to the setjmp here, so everything
// with a destructor lives in the caller's frame, out of the jump's way.
bool code_png_rows(png_structp png, png_infop info, PngOutput& out, const picture::Frame& frame,
                   const Indexed& indexed, std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, write_png_bytes, flush_png_bytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height),
                 indexed.depth, indexed.fits ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed.fits) png_set_PLTE(png, info, indexed.palette.data(), static_cast<int>(indexed.palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * frame.width;
        if (indexed.fits && indexed.depth == 4) {  // two pixels a byte, the left one high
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
    return true;
}

// Codes the picture; false when libpng or a write failed.
bool encode_png(PngOutput& out, const picture::Frame& frame) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        out.message = "out of memory";
        return false;
    }
    Indexed indexed;
    indexed.fits = index_colours(frame, indexed);
    indexed.depth = indexed.fits && indexed.palette.size() <= 16 ? 4 : 8;
    std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
    const bool coded = code_png_rows(png, info, out, frame, indexed, row);
    png_destroy_write_struct(&png, &info);
    return coded;
}

std::string libpng_failure(const std::string& shown_name, const std::string& message) {
    return shown_name + ": could not write the PNG: " + settings::echo_value(message, 120);
}

}  // namespace

bool write_png(AtomicFile& file, const picture::Frame& frame, std::string& error) {
    PngOutput out{&file, {}};
    if (!encode_png(out, frame)) {
        error = file.failed() ? file.error() : libpng_failure(file.shown_path(), out.message);
        file.discard();
        return false;
    }
    return file.commit(error);
}

}  // namespace output
