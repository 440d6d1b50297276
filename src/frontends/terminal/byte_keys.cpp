/*
 * Maps single terminal bytes to PC keys: printable ASCII passes through as a character, and
 * control bytes go through a fixed table to a key with or without Ctrl.
 */
#include "frontends/terminal/byte_keys.hpp"

#include <array>

namespace terminal {

namespace {
using pc::PcKey;
constexpr std::array<PcKey, 26> letters = {
    PcKey::a, PcKey::b, PcKey::c, PcKey::d, PcKey::e, PcKey::f, PcKey::g, PcKey::h, PcKey::i,
    PcKey::j, PcKey::k, PcKey::l, PcKey::m, PcKey::n, PcKey::o, PcKey::p, PcKey::q, PcKey::r,
    PcKey::s, PcKey::t, PcKey::u, PcKey::v, PcKey::w, PcKey::x, PcKey::y, PcKey::z,
};
}  // namespace

std::optional<pc::KeyPress> key_for_control(unsigned char c) {
    const pc::KeyMods ctrl{.ctrl = true};
    switch (c) {
    case 0x00: return pc::KeyPress{PcKey::d2, ctrl};  // Ctrl+@, Ctrl+Space
    case 0x08:
    case 0x7F: return pc::KeyPress{PcKey::backspace, {}};
    case 0x09: return pc::KeyPress{PcKey::tab, {}};
    case 0x0A: return pc::KeyPress{PcKey::enter, ctrl};
    case 0x0D: return pc::KeyPress{PcKey::enter, {}};
    case 0x1B: return pc::KeyPress{PcKey::esc, {}};
    case 0x1C: return pc::KeyPress{PcKey::backslash, ctrl};
    case 0x1D: return pc::KeyPress{PcKey::rbracket, ctrl};
    case 0x1E: return pc::KeyPress{PcKey::d6, ctrl};
    case 0x1F: return pc::KeyPress{PcKey::minus, ctrl};
    default: break;
    }
    // 03h gives letters[2], so Ctrl+C. The cases above come first, so 08h, 09h, 0Ah and 0Dh do not
    // arrive here as Ctrl+H, I, J or M.
    if (c >= 0x01 && c <= 0x1A) return pc::KeyPress{letters[c - 1], ctrl};
    return std::nullopt;
}

std::optional<pc::KeyInput> key_for_byte(unsigned char b) {
    if (b >= 0x20 && b < 0x7F) return pc::KeyInput::character(b);
    if (const auto press = key_for_control(b)) return pc::KeyInput::of(*press);
    // Only bytes from 80h up get here, as the table covers 00h to 1Fh and 7Fh.
    return std::nullopt;
}

}  // namespace terminal
