#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frontends/terminal/drawn_from.hpp"

namespace terminal {

// A rectangle of colour numbers (0..15), `stride` bytes a row.
struct IndexedArea {
    const std::uint8_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
    // Where given, for each row the columns [first, end), less `column_offset`,
    // outside which no pixel differs from what is skipped.
    const std::pair<int, int>* changed_columns = nullptr;
    int column_offset = 0;
};

// Writes sixel images of indexed pictures. Each image brings its own colours (as
// sixel's percentages, which is why a channel may come out a level or two off)
// and has a transparent background (P2=1), so that what it does not set stays as
// the terminal showed it. In each band of six rows a colour painted earlier also
// sets what later ones paint over where that makes its runs longer. The encoder
// keeps its scratch memory between images.
class SixelEncoder {
public:
    // The image of `area`, drawn with `colours`; where `skip` is given, only the
    // pixels where it differs from `area` are set (it has the same shape and
    // stride). The image is declared `box_w` x `box_h` pixels (at least the area)
    // and nothing at all is written when no pixel is set.
    void encode(const IndexedArea& area, const ColourTable& colours, const std::uint8_t* skip, int box_w, int box_h,
                std::string& out);

private:
    std::vector<std::uint8_t> sixels_;  // a band's six bits a column, for each colour
    std::vector<std::uint8_t> later_;   // a band's six bits a column of the colours painted after one
    std::string pieces_[16];            // a band's sixels of each colour, in the order painted
    std::string body_;                  // the bands, before the colours they use
};

}  // namespace terminal
