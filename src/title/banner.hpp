#pragma once
// The title banner: 25 rows of 77 code page 437 bytes, a wall of the word
// "Facetra" with a framed box in its middle.
#include <array>
#include <cstddef>

#include "title/credits.hpp"

inline constexpr int kBannerRows = 25;
inline constexpr int kBannerWidth = 77;
using BannerRow = std::array<char, kBannerWidth + 1>;  // ends in a 0 byte
using Banner = std::array<BannerRow, kBannerRows>;

namespace banner_detail {

inline constexpr int kInteriorWidth = 27;
inline constexpr int kBoxFirst = 25;  // 1-based positions of the box's borders
inline constexpr int kBoxLast = 53;
inline constexpr int kBoxTop = 4;  // banner rows of the box's top and bottom
inline constexpr int kBoxBottom = 22;

inline constexpr char kTopLeft = '\xDA', kTopRight = '\xBF';
inline constexpr char kBottomLeft = '\xC0', kBottomRight = '\xD9';
inline constexpr char kHorizontal = '\xC4', kVertical = '\xB3';

template <std::size_t N>
constexpr std::array<char, kInteriorWidth> Credit(const char (&name)[N]) {
    static_assert(4 + N - 1 <= kInteriorWidth - 2, "a credit line keeps two blanks before the box's border");
    std::array<char, kInteriorWidth> line{};
    for (auto& c : line) c = ' ';
    for (std::size_t k = 0; k + 1 < N; ++k) line[4 + k] = name[k];
    return line;
}

constexpr std::array<char, kInteriorWidth> Text(const char* s) {
    std::array<char, kInteriorWidth> line{};
    for (int k = 0; k < kInteriorWidth; ++k) line[k] = s[k];
    return line;
}

// Box rows 5 to 21, inside the borders.
inline constexpr std::array<std::array<char, kInteriorWidth>, 17> kInterior = {
    Text("  F A C E T R A G L A S S  "),
    Text("                           "),
    Text("  Version 3.6 for EGA/VGA  "),
    Text("                           "),
    Credit(kCreditLine1),
    Credit(kCreditLine2),
    Text("                           "),
    Text("  Press: to:               "),
    Text("     'I' instructions      "),
    Text("     'L' line thickness    "),
    Text("     'S' line style        "),
    Text("     'P' pause             "),
    Text("     'C' clear screen      "),
    Text("     'B' toggle background "),
    Text(" '0'-'9' set speed         "),
    Text("  ESCape exit              "),
    Text(" any key begin/resume...   "),
};

constexpr Banner Build() {
    constexpr char word[] = "Facetra";
    Banner b{};
    for (int r = 1; r <= kBannerRows; ++r) {
        BannerRow& row = b[r - 1];
        for (int p = 1; p <= kBannerWidth; ++p) row[p - 1] = word[(p - 1) % 7];
        row[kBannerWidth] = 0;
        if (r < kBoxTop || r > kBoxBottom) continue;
        char left = kVertical, fill = ' ', right = kVertical;
        if (r == kBoxTop) {
            left = kTopLeft, fill = kHorizontal, right = kTopRight;
        } else if (r == kBoxBottom) {
            left = kBottomLeft, fill = kHorizontal, right = kBottomRight;
        }
        row[kBoxFirst - 1] = left;
        row[kBoxLast - 1] = right;
        for (int p = kBoxFirst + 1; p < kBoxLast; ++p) {
            row[p - 1] = (r == kBoxTop || r == kBoxBottom) ? fill : kInterior[r - kBoxTop - 1][p - kBoxFirst - 1];
        }
    }
    return b;
}

}  // namespace banner_detail

inline constexpr Banner kBanner = banner_detail::Build();
