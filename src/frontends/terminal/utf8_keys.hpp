#pragma once
#include <string_view>

#include "frontends/terminal/key_reading.hpp"

namespace terminal {

// A character outside ASCII, in UTF-8: typed as its code page 437 byte, or no
// key when code page 437 lacks it. Malformed bytes are skipped; a sequence cut
// short waits for the rest, and is dropped once the wait is over. `bytes` starts
// with a byte of 80h or more.
KeyReading read_utf8_character(std::string_view bytes, bool at_end);

}  // namespace terminal
