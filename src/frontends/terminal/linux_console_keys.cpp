/*
 * Reads the Linux console's four-byte function key sequences, counting the key up from F1 by the
 * last byte.
 */
#include "frontends/terminal/linux_console_keys.hpp"

namespace terminal {

KeyReading read_linux_function_key(std::string_view bytes, bool at_end) {
    if (bytes.size() < 4) return at_end ? KeyReading::skip(bytes.size()) : KeyReading::incomplete();
    const char f = bytes[3];
    if (f < 'A' || f > 'E') return KeyReading::skip(4);
    // Needs f1 to f5 to be consecutive in PcKey: 'C' is f1 + 2.
    return KeyReading::of(4, pc::KeyInput::of(static_cast<pc::PcKey>(static_cast<int>(pc::PcKey::f1) + (f - 'A'))));
}

}  // namespace terminal
