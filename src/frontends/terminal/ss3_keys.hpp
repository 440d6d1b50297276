#pragma once
#include <string_view>

#include "frontends/terminal/key_reading.hpp"

namespace terminal {

// SS3 sequences, ESC O final: the cursor keys and F1..F4 in xterm's application
// mode, the keypad in application mode (its digits typed with Num Lock on), and
// old xterm's ESC O 2 P with a modifier digit. "ESC O" alone is Alt+Shift+O.
// `bytes` starts with ESC O.
KeyReading read_ss3(std::string_view bytes, bool at_end);

}  // namespace terminal
