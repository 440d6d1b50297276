#pragma once
#include <optional>
#include <string_view>

#include "platform/keyboard/keystroke.hpp"

namespace pc {

// The keys of a US 101-key PC keyboard that deliver keystrokes.
// clang-format off
enum class PcKey {
    esc, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    grave, d1, d2, d3, d4, d5, d6, d7, d8, d9, d0, minus, equals, backspace,
    tab, q, w, e, r, t, y, u, i, o, p, lbracket, rbracket, enter,
    a, s, d, f, g, h, j, k, l, semicolon, quote, backslash,
    z, x, c, v, b, n, m, comma, period, slash, space,
    ins, del, home, end, pgup, pgdn, up, down, left, right,  // grey cluster
    kp0, kp1, kp2, kp3, kp4, kp5, kp6, kp7, kp8, kp9, kp_period,
    kp_plus, kp_minus, kp_star, kp_slash, kp_enter,
    print_screen, pause,  // pause: Ctrl+Pause is Ctrl+Break
};
// clang-format on

struct KeyMods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool num_lock = false;
    bool caps_lock = false;
    friend bool operator==(const KeyMods&, const KeyMods&) = default;
};

// A key pressed with the modifiers held.
struct KeyPress {
    PcKey key = PcKey::esc;
    KeyMods mods;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The keystroke the BIOS stores for a key pressed with these modifiers, read
// through the enhanced keyboard function as DOS's console does (so grey keys come
// with E0h). Empty when the BIOS stores nothing for the combination.
std::optional<Keystroke> keystroke_for(PcKey key, KeyMods mods = {});

// The keystroke that types a code page 437 character on a US keyboard: the key and
// Shift that give it, or for characters no key gives, the Alt+keypad entry (scan 0).
Keystroke keystroke_for_char(unsigned char cp437);

// The key, with Shift where it needs it, that types a printable ASCII character
// (20h..7Eh) on a US keyboard; the main block's key, never the keypad's.
std::optional<KeyPress> key_press_for_ascii(unsigned char ascii);

// Ctrl+C and Ctrl+Break are not keystrokes: they raise the break flag.
bool is_break_combination(PcKey key, KeyMods mods);

// Names as the capture script and the README use them: "esc", "f1", "pgup", "a", ...
std::optional<PcKey> pc_key_from_name(std::string_view name);

}  // namespace pc
