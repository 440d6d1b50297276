#pragma once
#include <string_view>

#include "frontends/terminal/key_reading.hpp"

namespace terminal {

// xterm's CSI key sequences: ESC [ params final, as the cursor, editing and
// function keys with their modifiers ("ESC [ 1 ; 5 D" is Ctrl+Left), "ESC [ Z"
// back-tab and "ESC [ code ; mods u" for keys by their character. Sequences
// that are no keys (mouse, focus, private ones) are taken whole and give nothing.
// `bytes` starts with ESC [ and is not the Linux console's ESC [ [.
KeyReading read_csi(std::string_view bytes, bool at_end);

}  // namespace terminal
