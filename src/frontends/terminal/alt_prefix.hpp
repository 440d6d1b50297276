#pragma once
#include <string_view>

#include "frontends/terminal/key_reading.hpp"

namespace terminal {

// ESC before a key: that key with Alt, as terminals send Alt (or Meta). ESC with
// nothing after it, once the wait is over, is the Esc key; so is an ESC before
// another ESC, before a Ctrl combination (Alt+Ctrl gives the PC no keystroke; the
// control byte stays for the next key) or before a character outside ASCII.
// `bytes` starts with ESC, and is not the start of a CSI or SS3 sequence.
KeyReading read_alt_prefix(std::string_view bytes, bool at_end);

}  // namespace terminal
