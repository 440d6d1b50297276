#include "frontends/terminal/ascii_stand_in.hpp"

namespace terminal {

namespace {

// 80h..A5h: the accented letters with the other characters among them.
constexpr char accented[] = "CueaaaaceeeiiiAAE??ooouuyOU????faiounN";
static_assert(sizeof accented - 1 == 0xA5 - 0x80 + 1);

}  // namespace

char cp437_to_ascii(unsigned char c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
    if (c == 0x00 || c == 0xFF) return ' ';
    if (c >= 0x80 && c <= 0xA5) return accented[c - 0x80];
    switch (c) {
    case 0xB0: return '.';
    case 0xB1: return ':';
    case 0xB2: return '#';
    case 0xB3:
    case 0xBA: return '|';
    case 0xC4:
    case 0xCD: return '-';
    default: break;
    }
    if (c >= 0xB4 && c <= 0xDA) return '+';  // corners, tees and crossings, single and double
    if (c >= 0xDB && c <= 0xDF) return '#';  // full and half blocks
    return '?';
}

}  // namespace terminal
