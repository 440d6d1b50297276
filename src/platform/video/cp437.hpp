#pragma once
#include <optional>

namespace pc {

// Code page 437 as the PC displays it: 00h..1Fh and 7Fh are the IBM glyphs.
char32_t cp437_to_unicode(unsigned char c);

// The code page 437 byte that shows a Unicode character, accepting the common
// alternative mappings; empty when code page 437 has no such character.
std::optional<unsigned char> unicode_to_cp437(char32_t u);

}  // namespace pc
