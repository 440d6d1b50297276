#include "frontends/window/surface_overlay.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "frontends/window/overlay_box.hpp"

namespace {

using window::overlay_box_h;
using window::overlay_box_w;

// A surface with a picture of its own pixels, and the box as the overlay draws it.
class SurfaceOverlayTest : public ::testing::Test {
protected:
    static constexpr int w = 200, h = 100, pitch = 256;  // a pitch wider than the surface
    static constexpr std::uint32_t alpha = 0xFF000000;

    void SetUp() override {
        pixels.resize(static_cast<std::size_t>(pitch) * h);
        paint(0);
        window::draw_overlay_box("FPS: 70.0", box);
        overlay.place(w, h);
    }
    // A picture whose every pixel says where it is, and which picture it is.
    void paint(std::uint32_t picture) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = alpha | (picture << 16) | static_cast<std::uint32_t>(y * w + x);
    }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
    picture::Frame copy() {
        picture::Frame f{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) f.rgb[static_cast<std::size_t>(y) * w + x] = at(x, y) & 0xFFFFFF;
        return f;
    }

    std::vector<std::uint32_t> pixels;
    picture::Frame box;
    window::SurfaceOverlay overlay;
};

TEST_F(SurfaceOverlayTest, SitsInTheBottomLeftCorner) {
    EXPECT_EQ(overlay.rect(), (picture::Rect{0, h - overlay_box_h, overlay_box_w, overlay_box_h}));
    overlay.lay(pixels.data(), pitch, box, alpha);
    for (int y = 0; y < overlay_box_h; ++y)
        for (int x = 0; x < overlay_box_w; ++x)
            EXPECT_EQ(at(x, h - overlay_box_h + y), box.rgb[static_cast<std::size_t>(y) * overlay_box_w + x] | alpha);
    EXPECT_EQ(at(overlay_box_w, h - 1) & 0xFFFFFF, static_cast<std::uint32_t>((h - 1) * w + overlay_box_w));
    EXPECT_EQ(at(0, h - overlay_box_h - 1) & 0xFFFFFF, static_cast<std::uint32_t>((h - overlay_box_h - 1) * w));
}

// A new picture drawn in part under the box: lifted first, the parts not drawn
// again are the picture's, never the old box's.
TEST_F(SurfaceOverlayTest, LiftedBeforeANewPictureKeepsOnlyPicturePixels) {
    const picture::Frame first = copy();
    overlay.lay(pixels.data(), pitch, box, alpha);
    overlay.lift(pixels.data(), pitch);
    EXPECT_EQ(copy().rgb, first.rgb);

    overlay.lay(pixels.data(), pitch, box, alpha);
    overlay.lift(pixels.data(), pitch);
    for (int y = h - 10; y < h; ++y)  // the new picture draws only its bottom rows
        for (int x = 0; x < w; ++x) at(x, y) = alpha | 0x770000 | static_cast<std::uint32_t>(y * w + x);
    const picture::Frame second = copy();
    overlay.lay(pixels.data(), pitch, box, alpha);
    EXPECT_NE(copy().rgb, second.rgb);  // the box shows
    overlay.lift(pixels.data(), pitch);
    EXPECT_EQ(copy().rgb, second.rgb);  // and lifted, the picture alone
}

TEST_F(SurfaceOverlayTest, NothingIsLiftedBeforeItIsLaid) {
    const picture::Frame first = copy();
    overlay.lift(pixels.data(), pitch);
    EXPECT_EQ(copy().rgb, first.rgb);
}

TEST_F(SurfaceOverlayTest, IsCutToASmallSurface) {
    overlay.place(50, 10);
    EXPECT_EQ(overlay.rect(), (picture::Rect{0, 0, 50, 10}));
    overlay.lay(pixels.data(), pitch, box, alpha);
    EXPECT_EQ(at(50, 0) & 0xFFFFFF, 50u);  // the picture beyond the cut box
    overlay.place(0, 0);
    EXPECT_TRUE(overlay.rect().empty());
    overlay.lay(pixels.data(), pitch, box, alpha);  // draws nothing, and does not fail
}

}  // namespace
