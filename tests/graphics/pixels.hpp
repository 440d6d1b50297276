/*
 * Turns a screen into a set of x,y pairs and converts such sets from and to text, so an expected
 * picture can be written as a short string and compared with what was drawn. Being sets, they
 * ignore drawing order and repeats.
 */
#pragma once
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/library/graphics/bitmap_text.hpp"
#include "platform/library/graphics/draw_line.hpp"
#include "platform/library/graphics/drawing_state.hpp"
#include "platform/library/graphics/fill_poly.hpp"
#include "platform/library/graphics/saved_image.hpp"
#include "platform/video/graphics_adapter.hpp"

namespace gfx_test {

using Pixel = std::pair<int, int>;  // x, y
using PixelSet = std::set<Pixel>;

// Every pixel that is not colour 0.
inline PixelSet lit_pixels(const pc::GraphicsAdapter& g) {
    PixelSet s;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.pixel(x, y) != 0) s.insert({x, y});
    return s;
}

// "x,y x,y ..." as a set.
inline PixelSet parse_pixels(const std::string& text) {
    PixelSet s;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        const auto comma = item.find(',');
        s.insert({std::stoi(item.substr(0, comma)), std::stoi(item.substr(comma + 1))});
    }
    return s;
}

// Pairs come out sorted by x, then y, each followed by a space, which parse_pixels skips when
// reading them back.
inline std::string show(const PixelSet& s) {
    std::string out;
    for (const auto& [x, y] : s) out += std::to_string(x) + "," + std::to_string(y) + " ";
    return out;
}

}  // namespace gfx_test
