// The libraries tools/windows/build-libraries.sh builds, linked statically into
// a Windows program and run under wine: each does its job, a small picture
// through each format and back, and SDL2 opens a window.
#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gif_lib.h>
#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The pictures are read row by row: 0, 1, 2 is the top row and 3, 2, 1 the bottom one. The list
// must hold width * height entries, each under 4, since they index tables of four colours.
constexpr int width = 3, height = 2;
// Palette indices, one byte a pixel.
const std::vector<std::uint8_t> indices = {0, 1, 2, 3, 2, 1};

// Looks each index up and appends its four bytes, so index 2 becomes 85, 255, 85, 255. The 24
// bytes have no padding between rows, which the strides given to the encoders rely on.
std::vector<std::uint8_t> rgba_of_indices() {
    const std::uint8_t colours[4][4] = {{0, 0, 0, 255}, {0, 0, 170, 255}, {85, 255, 85, 255}, {255, 255, 255, 255}};
    std::vector<std::uint8_t> rgba;
    for (auto i : indices) rgba.insert(rgba.end(), colours[i], colours[i] + 4);
    return rgba;
}

TEST(WindowsLibraries, PngWritesAndReadsBackInMemory) {
    const auto rgba = rgba_of_indices();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only works out the file's length and stores it in size; the second
    // call then writes into a vector of that length. A row stride of 0 means rows packed without
    // gaps.
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) << image.message;
    std::vector<std::uint8_t> file(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, rgba.data(), 0, nullptr)) << image.message;

    png_image back{};
    back.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&back, file.data(), size)) << back.message;
    // Set after begin_read, which fills in the format the file has, and before PNG_IMAGE_SIZE,
    // which depends on it: 3 * 2 pixels of 4 bytes make 24.
    back.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(back));
    ASSERT_TRUE(png_image_finish_read(&back, nullptr, pixels.data(), 0, nullptr)) << back.message;
    EXPECT_EQ(back.width, static_cast<png_uint_32>(width));
    EXPECT_EQ(pixels, rgba);
}

// giflib's write callback: UserData is the vector passed to EGifOpen. Any return other than n
// would count as a failed write.
int gif_append(GifFileType* gif, const GifByteType* bytes, int n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + n);
    return n;
}
// giflib's read callback: hands out at most what is left, so a short count marks the end of the
// data. It removes what it hands out, so the vector can be read only once.
int gif_take(GifFileType* gif, GifByteType* bytes, int n) {
    auto* in = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    n = std::min<int>(n, static_cast<int>(in->size()));
    std::memcpy(bytes, in->data(), static_cast<std::size_t>(n));
    in->erase(in->begin(), in->begin() + n);
    return n;
}

TEST(WindowsLibraries, GifWritesAndReadsBackInMemory) {
    std::vector<std::uint8_t> file;
    int error = 0;
    GifFileType* out = EGifOpen(&file, gif_append, &error);
    ASSERT_NE(out, nullptr) << GifErrorString(error);
    const GifColorType colours[4] = {{0, 0, 0}, {0, 0, 170}, {85, 255, 85}, {255, 255, 255}};
    // giflib makes a map only for a power of two colours; 4 colours need the 2 bits given to the
    // screen. The screen descriptor keeps a copy, so this map is still ours to free.
    ColorMapObject* map = GifMakeMapObject(4, colours);
    ASSERT_EQ(EGifPutScreenDesc(out, width, height, 2, 0, map), GIF_OK);
    ASSERT_EQ(EGifPutImageDesc(out, 0, 0, width, height, false, nullptr), GIF_OK);
    // EGifPutLine takes a writable pointer, so it gets a copy rather than the shared constant.
    std::vector<GifPixelType> line(indices.begin(), indices.end());
    for (int y = 0; y < height; ++y) ASSERT_EQ(EGifPutLine(out, line.data() + y * width, width), GIF_OK);
    // Closing writes the end of the file and frees the handle, so it must come before the vector
    // is read back.
    ASSERT_EQ(EGifCloseFile(out, &error), GIF_OK) << GifErrorString(error);
    GifFreeMapObject(map);

    GifFileType* in = DGifOpen(&file, gif_take, &error);
    ASSERT_NE(in, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(in), GIF_OK) << GifErrorString(in->Error);
    ASSERT_EQ(in->ImageCount, 1);
    EXPECT_EQ(in->SWidth, width);
    const auto* bits = in->SavedImages[0].RasterBits;
    EXPECT_EQ(std::vector<std::uint8_t>(bits, bits + width * height), indices);
    DGifCloseFile(in, &error);
}

TEST(WindowsLibraries, WebpLosslessWritesAndReadsBack) {
    const auto rgba = rgba_of_indices();
    std::uint8_t* file = nullptr;
    // The stride is in bytes, 3 * 4 = 12 a row. The encoder allocates the output and returns 0 on
    // failure; both buffers go back through WebPFree.
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &file);
    ASSERT_GT(size, 0u);
    int w = 0, h = 0;
    std::uint8_t* back = WebPDecodeRGBA(file, size, &w, &h);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, width);
    // An exact match can be expected because every pixel is opaque: lossless WebP may by default
    // change the colour under fully transparent pixels.
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + w * h * 4), rgba);
    WebPFree(back);
    WebPFree(file);
}

// Under wine the window needs an X display, which tools/windows/wine-session.sh gives.
TEST(WindowsLibraries, SdlOpensAWindowAndDrawsInIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display for wine";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window =
        SDL_CreateWindow("Facetraglass", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // The surface belongs to the window, so it is not freed here and must not be used once the
    // window is destroyed.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_EQ(SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170)), 0) << SDL_GetError();
    EXPECT_EQ(SDL_UpdateWindowSurface(window), 0) << SDL_GetError();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "windows");
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
