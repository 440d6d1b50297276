#pragma once
#include <string_view>

#include "frontends/terminal/key_reading.hpp"

namespace terminal {

// The Linux console's F1..F5: ESC [ [ A..E. Any other fourth byte ends the
// sequence as no key. `bytes` starts with ESC [ [.
KeyReading read_linux_function_key(std::string_view bytes, bool at_end);

}  // namespace terminal
