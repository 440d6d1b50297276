#include "frontends/terminal/csi_keys.hpp"

#include <vector>

#include "frontends/terminal/xterm_keys.hpp"

namespace terminal {

namespace {

using pc::PcKey;

// A CSI sequence longer than this is garbage, not a key.
constexpr std::size_t max_sequence = 32;

// CSI code ; modifiers u: a key by the character it types.
std::optional<pc::KeyPress> key_by_code(int code, pc::KeyMods mods) {
    std::optional<pc::KeyPress> base;
    if (code == 27)
        base = pc::KeyPress{PcKey::esc, {}};
    else if (code == 13)
        base = pc::KeyPress{PcKey::enter, {}};
    else if (code == 9)
        base = pc::KeyPress{PcKey::tab, {}};
    else if (code == 127 || code == 8)
        base = pc::KeyPress{PcKey::backspace, {}};
    else if (code >= 0x20 && code < 0x7F)
        base = pc::key_press_for_ascii(static_cast<unsigned char>(code));
    if (!base) return std::nullopt;
    base->mods.shift = base->mods.shift || mods.shift;
    base->mods.ctrl = mods.ctrl;
    base->mods.alt = mods.alt;
    return base;
}

// CSI number ~: the editing keys and F1..F12 by their VT numbers.
std::optional<PcKey> key_by_number(int n) {
    switch (n) {
    case 1:
    case 7: return PcKey::home;
    case 2: return PcKey::ins;
    case 3: return PcKey::del;
    case 4:
    case 8: return PcKey::end;
    case 5: return PcKey::pgup;
    case 6: return PcKey::pgdn;
    case 11: return PcKey::f1;
    case 12: return PcKey::f2;
    case 13: return PcKey::f3;
    case 14: return PcKey::f4;
    case 15: return PcKey::f5;
    case 17: return PcKey::f6;
    case 18: return PcKey::f7;
    case 19: return PcKey::f8;
    case 20: return PcKey::f9;
    case 21: return PcKey::f10;
    case 23: return PcKey::f11;
    case 24: return PcKey::f12;
    default: return std::nullopt;
    }
}

// The key of a complete sequence ending in `final` with the numbers in `params`.
std::optional<pc::KeyPress> csi_key(const std::vector<int>& params, char final) {
    const int p0 = params.empty() ? 0 : params[0];
    const pc::KeyMods mods = mods_from_parameter(params.size() >= 2 ? params[1] : 1);
    if (const auto k = cursor_or_pf_key(final)) return pc::KeyPress{*k, mods};
    switch (final) {
    case 'Z': {
        pc::KeyMods back = mods;
        back.shift = true;
        return pc::KeyPress{PcKey::tab, back};
    }
    case 'u': return key_by_code(p0, mods);
    case '~':
        if (const auto k = key_by_number(p0)) return pc::KeyPress{*k, mods};
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// No key's number is larger (the largest Unicode code point): a sequence with one
// is no key, and its digits stop counting before they overflow.
constexpr int max_parameter = 0x10FFFF;

}  // namespace

KeyReading read_csi(std::string_view bytes, bool at_end) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const std::size_t n = bytes.size();
    bool no_key = false;  // a private marker, an intermediate or a number too large
    std::vector<int> params;
    int cur = -1;
    bool in_sub = false;  // after ':' a sub-parameter, ignored
    std::size_t j = 2;
    while (j < n && j < max_sequence) {
        const unsigned char p = byte(j);
        if (is_final(p)) break;
        if (p >= '0' && p <= '9') {
            if (!in_sub) cur = (cur < 0 ? 0 : cur * 10) + (p - '0');
            if (cur > max_parameter) {
                cur = max_parameter;
                no_key = true;
            }
        } else if (p == ';') {
            params.push_back(cur < 0 ? 1 : cur);
            cur = -1;
            in_sub = false;
        } else if (p == ':') {
            in_sub = true;
        } else if (p < 0x20 || p >= 0x80) {
            break;  // not part of a sequence: the sequence is broken
        } else {
            no_key = true;
        }
        ++j;
    }
    if (j >= n) {
        if (!at_end) return KeyReading::incomplete();
        // Only "ESC [" alone is a key: Alt+[. A cut-off sequence is dropped.
        if (n == 2) return KeyReading::of(n, pc::KeyInput::of(PcKey::lbracket, {.alt = true}));
        return KeyReading::skip(n);
    }
    if (!is_final(byte(j))) return KeyReading::skip(j);  // broken or too long: drop what was read
    if (cur >= 0 || !params.empty()) params.push_back(cur < 0 ? 1 : cur);
    if (no_key) return KeyReading::skip(j + 1);
    const auto press = csi_key(params, static_cast<char>(byte(j)));
    return KeyReading::of(j + 1, press ? std::optional(pc::KeyInput::of(*press)) : std::nullopt);
}

}  // namespace terminal
