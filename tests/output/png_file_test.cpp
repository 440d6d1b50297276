/*
 * Writes generated pictures as PNG files and reads them back with libpng to check that no pixel
 * changed. The number of colours decides the stored form: palettes of 4 or 8 bits up to 256
 * colours, plain RGB beyond. The stored form is read from the raw header, since the pixels are
 * asked for as RGB whatever the file holds.
 */
#include "output/png_file.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// There is no commit here, and file is gone at the return, so output::write_png has to commit for
// the picture to stay.
bool write_png(const fs::path& p, const picture::Frame& frame, std::string& error) {
    output::AtomicFile file;
    return file.open(p.string(), error) && output::write_png(file, frame, error);
}

// A picture of `colours` different colours, in an order that shows a packing slip.
picture::Frame with_colours(int w, int h, int colours) {
    picture::Frame f{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    // The colour number moves on by 7 for each pixel and by one more at each new row. The factor
    // is odd, so different numbers stay different colours after the cut to 24 bits.
    for (std::size_t i = 0; i < f.rgb.size(); ++i)
        f.rgb[i] = (static_cast<std::uint32_t>((i * 7 + i / w) % colours) * 0x10305u) & 0xFFFFFF;
    return f;
}

struct Read {
    int colour_type = -1, bit_depth = -1;
    picture::Frame frame;
};

Read read_png(const fs::path& p) {
    Read r;
    // The header chunk comes first: bit depth and colour type are bytes 24 and 25.
    std::ifstream in(p, std::ios::binary);
    // Signature 8, chunk length 4, type 4, width 4 and height 4 make 24 bytes before the bit
    // depth.
    char head[26] = {};
    in.read(head, sizeof head);
    r.bit_depth = static_cast<unsigned char>(head[24]);
    r.colour_type = static_cast<unsigned char>(head[25]);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, p.string().c_str())) return r;
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it.
    img.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return r;
    const int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
    r.frame = picture::Frame{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    for (std::size_t i = 0; i < r.frame.rgb.size(); ++i)
        r.frame.rgb[i] = static_cast<std::uint32_t>(rgb[i * 3]) << 16 |
                         static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    return r;
}

TEST(PngFile, FewColoursGetAPaletteAndReadBackTheSame) {
    struct Case {
        int w, h, colours;
        int colour_type, bit_depth;
    };
    // 16 and 17, 256 and 257 stand on either side of the limits where the form changes.
    const Case cases[] = {
        {640, 480, 16, PNG_COLOR_TYPE_PALETTE, 4},  // the emulated screen
        {7, 3, 2, PNG_COLOR_TYPE_PALETTE, 4},       // an odd width: half a byte at the end of each row
        {33, 9, 17, PNG_COLOR_TYPE_PALETTE, 8},    {64, 8, 256, PNG_COLOR_TYPE_PALETTE, 8},
        {64, 8, 257, PNG_COLOR_TYPE_RGB, 8},
    };
    const fs::path p = fs::temp_directory_path() / ("png-file-" + std::to_string(::getpid()) + ".png");
    for (const Case& c : cases) {
        const picture::Frame f = with_colours(c.w, c.h, c.colours);
        std::string error;
        ASSERT_TRUE(write_png(p, f, error)) << error;
        const Read r = read_png(p);
        EXPECT_EQ(r.colour_type, c.colour_type) << c.colours << " colours";
        EXPECT_EQ(r.bit_depth, c.bit_depth) << c.colours << " colours";
        EXPECT_EQ(r.frame.width, c.w);
        EXPECT_EQ(r.frame.height, c.h);
        EXPECT_TRUE(r.frame.rgb == f.rgb) << c.colours << " colours: other pixels read back";
    }
    fs::remove(p);
}

}  // namespace
