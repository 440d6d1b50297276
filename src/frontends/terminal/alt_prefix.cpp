/*
 * Reads ESC and the byte after it as one key with Alt, or as a lone Esc that consumes only the
 * first byte, so that the second is read afresh.
 */
#include "frontends/terminal/alt_prefix.hpp"

#include "frontends/terminal/byte_keys.hpp"

namespace terminal {

KeyReading read_alt_prefix(std::string_view bytes, bool at_end) {
    const KeyReading esc_key = KeyReading::of(1, pc::KeyInput::of(pc::PcKey::esc));
    if (bytes.size() < 2) return at_end ? esc_key : KeyReading::incomplete();
    const unsigned char c = static_cast<unsigned char>(bytes[1]);
    if (c == esc || c >= 0x80) return esc_key;
    std::optional<pc::KeyPress> press = c >= 0x20 && c < 0x7F ? pc::key_press_for_ascii(c) : key_for_control(c);
    if (!press) return KeyReading::skip(2);
    // Ctrl+Enter's byte (LF) is plain Enter to most terminals: ESC LF is Alt+Enter.
    if (press->mods.ctrl && c != 0x0A) return esc_key;
    // For LF the table gives Ctrl+Enter, so Ctrl is taken off before Alt is put on.
    press->mods.ctrl = false;
    press->mods.alt = true;
    return KeyReading::of(2, pc::KeyInput::of(*press));
}

}  // namespace terminal
