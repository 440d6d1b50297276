/*
 * Assembles the whole title picture at compile time and leaves it in BANNER, so showing it only
 * has to read finished rows. BuildBanner first covers a row with the repeated word, then
 * overwrites the box's columns on rows 4 to 22, taking the frame from the BOX_ constants and the
 * text from BOX_INTERIOR. Rows and positions count from 1, so each array access subtracts 1. The
 * box constants and the text table must change together: 22 - 4 - 1 gives the 17 text rows, and 53
 * - 25 - 1 gives the 27 columns.
 */
#pragma once
// The title banner: 25 rows of 77 code page 437 bytes, a wall of the word
// "Facetra" with a framed box in its middle.
#include <array>
#include <cstddef>

#include "title/credits.hpp"

inline constexpr int BANNER_ROWS = 25;
inline constexpr int BANNER_WIDTH = 77;
using BannerRow = std::array<char, BANNER_WIDTH + 1>;  // ends in a 0 byte
using Banner = std::array<BannerRow, BANNER_ROWS>;

inline constexpr int BOX_INTERIOR_WIDTH = 27;
inline constexpr int BOX_FIRST = 25;  // 1-based positions of the box's borders
inline constexpr int BOX_LAST = 53;
inline constexpr int BOX_TOP = 4;  // banner rows of the box's top and bottom
inline constexpr int BOX_BOTTOM = 22;

inline constexpr char BOX_TOP_LEFT = '\xDA', BOX_TOP_RIGHT = '\xBF';
inline constexpr char BOX_BOTTOM_LEFT = '\xC0', BOX_BOTTOM_RIGHT = '\xD9';
inline constexpr char BOX_HORIZONTAL = '\xC4', BOX_VERTICAL = '\xB3';

template <std::size_t N>
constexpr std::array<char, BOX_INTERIOR_WIDTH> BoxCreditLine(const char (&name)[N]) {
    // N counts the literal's ending 0 byte, so the text is N - 1 long: 21 characters give 4 + 22 -
    // 1 = 25, just within 27 - 2.
    static_assert(4 + N - 1 <= BOX_INTERIOR_WIDTH - 2, "a credit line keeps two blanks before the box's border");
    std::array<char, BOX_INTERIOR_WIDTH> line{};
    for (auto& c : line) c = ' ';
    for (std::size_t k = 0; k + 1 < N; ++k) line[4 + k] = name[k];
    return line;
}

// Copies exactly 27 characters without looking for an end, so a literal must fill the box's full
// width, blanks included.
constexpr std::array<char, BOX_INTERIOR_WIDTH> BoxTextLine(const char* s) {
    std::array<char, BOX_INTERIOR_WIDTH> line{};
    for (int k = 0; k < BOX_INTERIOR_WIDTH; ++k) line[k] = s[k];
    return line;
}

// Box rows 5 to 21, inside the borders.
inline constexpr std::array<std::array<char, BOX_INTERIOR_WIDTH>, 17> BOX_INTERIOR = {
    BoxTextLine("  F A C E T R A G L A S S  "),
    BoxTextLine("                           "),
    BoxTextLine("  Version 3.6 for EGA/VGA  "),
    BoxTextLine("                           "),
    BoxCreditLine(CREDIT_LINE1),
    BoxCreditLine(CREDIT_LINE2),
    BoxTextLine("                           "),
    BoxTextLine("  Press: to:               "),
    BoxTextLine("     'I' instructions      "),
    BoxTextLine("     'L' line thickness    "),
    BoxTextLine("     'S' line style        "),
    BoxTextLine("     'P' pause             "),
    BoxTextLine("     'C' clear screen      "),
    BoxTextLine("     'B' toggle background "),
    BoxTextLine(" '0'-'9' set speed         "),
    BoxTextLine("  ESCape exit              "),
    BoxTextLine(" any key begin/resume...   "),
};

constexpr Banner BuildBanner() {
    constexpr char word[] = "Facetra";
    Banner b{};
    for (int r = 1; r <= BANNER_ROWS; ++r) {
        BannerRow& row = b[r - 1];
        // 77 is 11 times 7, so a row starts with 'F' and ends on a whole word.
        for (int p = 1; p <= BANNER_WIDTH; ++p) row[p - 1] = word[(p - 1) % 7];
        row[BANNER_WIDTH] = 0;
        if (r < BOX_TOP || r > BOX_BOTTOM) continue;
        char left = BOX_VERTICAL, fill = ' ', right = BOX_VERTICAL;
        if (r == BOX_TOP) {
            left = BOX_TOP_LEFT, fill = BOX_HORIZONTAL, right = BOX_TOP_RIGHT;
        } else if (r == BOX_BOTTOM) {
            left = BOX_BOTTOM_LEFT, fill = BOX_HORIZONTAL, right = BOX_BOTTOM_RIGHT;
        }
        row[BOX_FIRST - 1] = left;
        row[BOX_LAST - 1] = right;
        for (int p = BOX_FIRST + 1; p < BOX_LAST; ++p) {
            // Row 5, position 26 reads BOX_INTERIOR[0][0]; row 21, position 52 reads
            // BOX_INTERIOR[16][26].
            row[p - 1] = (r == BOX_TOP || r == BOX_BOTTOM) ? fill : BOX_INTERIOR[r - BOX_TOP - 1][p - BOX_FIRST - 1];
        }
    }
    return b;
}

inline constexpr Banner BANNER = BuildBanner();
