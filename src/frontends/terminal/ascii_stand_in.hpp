#pragma once

namespace terminal {

// The printable ASCII character that stands in for a code page 437 character on
// a terminal that shows only ASCII: itself for ASCII, box lines as + - |, shades
// and blocks as # : ., letters with accents as their base letter, a blank for the
// blank glyphs 00h and FFh, otherwise '?'.
char cp437_to_ascii(unsigned char c);

}  // namespace terminal
