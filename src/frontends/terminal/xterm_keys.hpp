#pragma once
#include <optional>

#include "platform/keyboard/pc_keys.hpp"

namespace terminal {

// What xterm's CSI and SS3 key sequences share.

// The modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8 (Meta counts as Alt).
constexpr pc::KeyMods mods_from_parameter(int p) {
    pc::KeyMods m;
    if (p < 2) return m;
    const int bits = p - 1;
    m.shift = (bits & 1) != 0;
    m.alt = (bits & 2) != 0 || (bits & 8) != 0;
    m.ctrl = (bits & 4) != 0;
    return m;
}

// The cursor keys and F1..F4, which both kinds of sequence end with alike.
constexpr std::optional<pc::PcKey> cursor_or_pf_key(char final) {
    using pc::PcKey;
    switch (final) {
    case 'A': return PcKey::up;
    case 'B': return PcKey::down;
    case 'C': return PcKey::right;
    case 'D': return PcKey::left;
    case 'H': return PcKey::home;
    case 'F': return PcKey::end;
    case 'P': return PcKey::f1;
    case 'Q': return PcKey::f2;
    case 'R': return PcKey::f3;
    case 'S': return PcKey::f4;
    default: return std::nullopt;
    }
}

}  // namespace terminal
