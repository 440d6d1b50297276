/*
 * Translates between PC keys, characters and BIOS keystrokes from one table of rows.
 * keystroke_for() goes forward, from a key to the column its modifiers select; typed_by() searches
 * the same rows backward for the key that types a character. keystroke_for_char(),
 * key_press_for_ascii() and the single-character names build on that backward search, so an edited
 * row changes both directions at once.
 */
#include "platform/keyboard/pc_keys.hpp"

#include <array>
#include <cstring>

namespace pc {

namespace {
// One keystroke or none; ascii/scan as INT 16h function 10h returns them.
struct Code {
    // Tells an unused combination from a keystroke whose character is 0, such as Alt+A with scan
    // 1Eh.
    bool stored = false;
    std::uint8_t scan = 0;
    std::uint8_t ascii = 0;
};
constexpr Code none{};
// Takes the scan code first, while Keystroke holds the character first; mind the order when adding
// rows.
constexpr Code c(std::uint8_t scan, std::uint8_t ascii) { return Code{true, scan, ascii}; }

// One column for each modifier that decides the code. Combinations have no column of their own:
// keystroke_for() ranks Alt over Ctrl over Shift.
struct Row {
    PcKey key;
    Code normal, shift, ctrl, alt;
    bool letter = false;  // Caps Lock swaps its case
    bool keypad = false;  // Num Lock swaps normal and shift
};

// Plays two parts: as the character it marks the grey cluster keys, and as the scan code it marks
// the keypad's slash and Enter.
constexpr std::uint8_t E0 = 0xE0;

// Works only for 'a' to 'z': from 'a' (97) it derives 'A' (65) and the Ctrl code 1. The scan code
// is the same in all four columns, and Alt drops the character.
constexpr Row letter(PcKey k, std::uint8_t scan, char lower) {
    return Row{k,
               c(scan, static_cast<std::uint8_t>(lower)),
               c(scan, static_cast<std::uint8_t>(lower - 32)),
               c(scan, static_cast<std::uint8_t>(lower - 'a' + 1)),
               c(scan, 0),
               true,
               false};
}

// The Alt scan code is the plain one plus 50h, so up goes from 48h to 98h. The Ctrl codes follow
// no such rule and are passed in.
constexpr Row grey(PcKey k, std::uint8_t scan, std::uint8_t ctrl_scan) {
    return Row{k, c(scan, E0), c(scan, E0), c(ctrl_scan, E0), c(static_cast<std::uint8_t>(scan + 0x50), 0)};
}

// The plain column is the navigation key, with character 0, and the shifted one the digit: kp7
// gives 47h with 0, or 47h with '7' under Shift or Num Lock.
constexpr Row pad(PcKey k, std::uint8_t scan, char digit, std::uint8_t ctrl_scan) {
    // Alt with a keypad digit composes a character code; a single press stores nothing.
    return Row{k, c(scan, 0), c(scan, static_cast<std::uint8_t>(digit)), c(ctrl_scan, 0), none, false, true};
}

// All four scan codes are passed in because the series breaks: F10 is 44h, but F11 is 85h.
constexpr Row fkey(PcKey k, std::uint8_t n, std::uint8_t s, std::uint8_t ct, std::uint8_t a) {
    return Row{k, c(n, 0), c(s, 0), c(ct, 0), c(a, 0)};
}

using K = PcKey;
// clang-format off
constexpr Row table[] = {
    {K::esc, c(0x01, 0x1B), c(0x01, 0x1B), c(0x01, 0x1B), c(0x01, 0)},
    fkey(K::f1, 0x3B, 0x54, 0x5E, 0x68), fkey(K::f2, 0x3C, 0x55, 0x5F, 0x69),
    fkey(K::f3, 0x3D, 0x56, 0x60, 0x6A), fkey(K::f4, 0x3E, 0x57, 0x61, 0x6B),
    fkey(K::f5, 0x3F, 0x58, 0x62, 0x6C), fkey(K::f6, 0x40, 0x59, 0x63, 0x6D),
    fkey(K::f7, 0x41, 0x5A, 0x64, 0x6E), fkey(K::f8, 0x42, 0x5B, 0x65, 0x6F),
    fkey(K::f9, 0x43, 0x5C, 0x66, 0x70), fkey(K::f10, 0x44, 0x5D, 0x67, 0x71),
    fkey(K::f11, 0x85, 0x87, 0x89, 0x8B), fkey(K::f12, 0x86, 0x88, 0x8A, 0x8C),
    {K::grave, c(0x29, '`'), c(0x29, '~'), none, c(0x29, 0)},
    {K::d1, c(0x02, '1'), c(0x02, '!'), none, c(0x78, 0)},
    {K::d2, c(0x03, '2'), c(0x03, '@'), c(0x03, 0), c(0x79, 0)},
    {K::d3, c(0x04, '3'), c(0x04, '#'), none, c(0x7A, 0)},
    {K::d4, c(0x05, '4'), c(0x05, '$'), none, c(0x7B, 0)},
    {K::d5, c(0x06, '5'), c(0x06, '%'), none, c(0x7C, 0)},
    {K::d6, c(0x07, '6'), c(0x07, '^'), c(0x07, 0x1E), c(0x7D, 0)},
    {K::d7, c(0x08, '7'), c(0x08, '&'), none, c(0x7E, 0)},
    {K::d8, c(0x09, '8'), c(0x09, '*'), none, c(0x7F, 0)},
    {K::d9, c(0x0A, '9'), c(0x0A, '('), none, c(0x80, 0)},
    {K::d0, c(0x0B, '0'), c(0x0B, ')'), none, c(0x81, 0)},
    {K::minus, c(0x0C, '-'), c(0x0C, '_'), c(0x0C, 0x1F), c(0x82, 0)},
    {K::equals, c(0x0D, '='), c(0x0D, '+'), none, c(0x83, 0)},
    {K::backspace, c(0x0E, 0x08), c(0x0E, 0x08), c(0x0E, 0x7F), c(0x0E, 0)},
    {K::tab, c(0x0F, 0x09), c(0x0F, 0), c(0x94, 0), c(0xA5, 0)},
    letter(K::q, 0x10, 'q'), letter(K::w, 0x11, 'w'), letter(K::e, 0x12, 'e'), letter(K::r, 0x13, 'r'),
    letter(K::t, 0x14, 't'), letter(K::y, 0x15, 'y'), letter(K::u, 0x16, 'u'), letter(K::i, 0x17, 'i'),
    letter(K::o, 0x18, 'o'), letter(K::p, 0x19, 'p'),
    {K::lbracket, c(0x1A, '['), c(0x1A, '{'), c(0x1A, 0x1B), c(0x1A, 0)},
    {K::rbracket, c(0x1B, ']'), c(0x1B, '}'), c(0x1B, 0x1D), c(0x1B, 0)},
    {K::enter, c(0x1C, 0x0D), c(0x1C, 0x0D), c(0x1C, 0x0A), c(0x1C, 0)},
    letter(K::a, 0x1E, 'a'), letter(K::s, 0x1F, 's'), letter(K::d, 0x20, 'd'), letter(K::f, 0x21, 'f'),
    letter(K::g, 0x22, 'g'), letter(K::h, 0x23, 'h'), letter(K::j, 0x24, 'j'), letter(K::k, 0x25, 'k'),
    letter(K::l, 0x26, 'l'),
    {K::semicolon, c(0x27, ';'), c(0x27, ':'), none, c(0x27, 0)},
    {K::quote, c(0x28, '\''), c(0x28, '"'), none, c(0x28, 0)},
    {K::backslash, c(0x2B, '\\'), c(0x2B, '|'), c(0x2B, 0x1C), c(0x2B, 0)},
    letter(K::z, 0x2C, 'z'), letter(K::x, 0x2D, 'x'), letter(K::c, 0x2E, 'c'), letter(K::v, 0x2F, 'v'),
    letter(K::b, 0x30, 'b'), letter(K::n, 0x31, 'n'), letter(K::m, 0x32, 'm'),
    {K::comma, c(0x33, ','), c(0x33, '<'), none, c(0x33, 0)},
    {K::period, c(0x34, '.'), c(0x34, '>'), none, c(0x34, 0)},
    {K::slash, c(0x35, '/'), c(0x35, '?'), none, c(0x35, 0)},
    {K::space, c(0x39, ' '), c(0x39, ' '), c(0x39, ' '), c(0x39, ' ')},
    grey(K::ins, 0x52, 0x92), grey(K::del, 0x53, 0x93), grey(K::home, 0x47, 0x77), grey(K::end, 0x4F, 0x75),
    grey(K::pgup, 0x49, 0x84), grey(K::pgdn, 0x51, 0x76), grey(K::up, 0x48, 0x8D), grey(K::down, 0x50, 0x91),
    grey(K::left, 0x4B, 0x73), grey(K::right, 0x4D, 0x74),
    pad(K::kp7, 0x47, '7', 0x77), pad(K::kp8, 0x48, '8', 0x8D), pad(K::kp9, 0x49, '9', 0x84),
    pad(K::kp4, 0x4B, '4', 0x73), pad(K::kp5, 0x4C, '5', 0x8F), pad(K::kp6, 0x4D, '6', 0x74),
    pad(K::kp1, 0x4F, '1', 0x75), pad(K::kp2, 0x50, '2', 0x91), pad(K::kp3, 0x51, '3', 0x76),
    pad(K::kp0, 0x52, '0', 0x92), pad(K::kp_period, 0x53, '.', 0x93),
    {K::kp_minus, c(0x4A, '-'), c(0x4A, '-'), c(0x8E, 0), c(0x4A, 0)},
    {K::kp_plus, c(0x4E, '+'), c(0x4E, '+'), c(0x90, 0), c(0x4E, 0)},
    {K::kp_star, c(0x37, '*'), c(0x37, '*'), c(0x96, 0), c(0x37, 0)},
    {K::kp_slash, c(E0, '/'), c(E0, '/'), c(0x95, 0), c(0xA4, 0)},
    {K::kp_enter, c(E0, 0x0D), c(E0, 0x0D), c(E0, 0x0A), c(0xA6, 0)},
    {K::print_screen, none, none, c(0x72, 0), none},
    {K::pause, none, none, none, none},
};
// clang-format on

const Row* find(PcKey k) {
    // Rows are matched by key, so their order does not matter here.
    for (const Row& r : table)
        if (r.key == k) return &r;
    return nullptr;
}

struct Name {
    std::string_view name;
    PcKey key;
};
// Matched exactly, in lower case. "break" and "pause" give the same key without Ctrl, so the name
// alone does not make a break combination.
constexpr Name names[] = {
    {"esc", K::esc}, {"enter", K::enter}, {"space", K::space}, {"tab", K::tab},     {"backspace", K::backspace},
    {"up", K::up},   {"down", K::down},   {"left", K::left},   {"right", K::right}, {"home", K::home},
    {"end", K::end}, {"pgup", K::pgup},   {"pgdn", K::pgdn},   {"ins", K::ins},     {"del", K::del},
    {"f1", K::f1},   {"f2", K::f2},       {"f3", K::f3},       {"f4", K::f4},       {"f5", K::f5},
    {"f6", K::f6},   {"f7", K::f7},       {"f8", K::f8},       {"f9", K::f9},       {"f10", K::f10},
    {"f11", K::f11}, {"f12", K::f12},     {"break", K::pause}, {"pause", K::pause}, {"prtsc", K::print_screen},
};

// The key and Shift state that type each printable ASCII character.
struct Typed {
    PcKey key;
    bool shift;
};
// The first matching row wins, and within a row the unshifted column, so space is reported without
// Shift.
std::optional<Typed> typed_by(unsigned char ch) {
    for (const Row& r : table) {
        // Keypad keys repeat characters of the main block. Skipping them gives '-' the scan code
        // 0Ch, not 4Ah, wherever the rows stand.
        if (r.keypad || r.key == K::kp_minus || r.key == K::kp_plus || r.key == K::kp_star || r.key == K::kp_slash ||
            r.key == K::kp_enter)
            continue;
        // Characters 0 and E0h mark keys without a character, so they must not match a search for
        // those codes.
        if (r.normal.stored && r.normal.ascii == ch && r.normal.ascii != 0 && r.normal.ascii != E0)
            return Typed{r.key, false};
        if (r.shift.stored && r.shift.ascii == ch && r.shift.ascii != 0 && r.shift.ascii != E0)
            return Typed{r.key, true};
    }
    return std::nullopt;
}
}  // namespace

// Empty when the key has no row or the chosen column stores nothing. Shift and the locks count
// only without Alt and Ctrl, so Ctrl+Shift+A gives the same as Ctrl+A.
std::optional<Keystroke> keystroke_for(PcKey key, KeyMods mods) {
    const Row* r = find(key);
    if (!r) return std::nullopt;
    Code code;
    if (mods.alt) {
        code = r->alt;
    } else if (mods.ctrl) {
        code = r->ctrl;
    } else {
        bool shifted = mods.shift;
        // A lock flips Shift instead of forcing it: Caps Lock with Shift types a small letter, and
        // Num Lock with Shift turns a keypad digit back into navigation.
        if (r->letter && mods.caps_lock) shifted = !shifted;
        if (r->keypad && mods.num_lock) shifted = !shifted;
        code = shifted ? r->shift : r->normal;
    }
    if (!code.stored) return std::nullopt;
    return Keystroke{code.ascii, code.scan};
}

// Every code yields a keystroke, if need be one with scan code 0.
Keystroke keystroke_for_char(unsigned char ch) {
    // These keys come before the Ctrl letters, which share three of the codes: 0Dh would otherwise
    // be typed as Ctrl+M with scan 32h instead of Enter with 1Ch.
    switch (ch) {
    case 0x0D: return Keystroke{0x0D, 0x1C};
    case 0x08: return Keystroke{0x08, 0x0E};
    case 0x09: return Keystroke{0x09, 0x0F};
    case 0x1B: return Keystroke{0x1B, 0x01};
    default: break;
    }
    if (ch >= 1 && ch <= 26) {
        const PcKey letters[] = {K::a, K::b, K::c, K::d, K::e, K::f, K::g, K::h, K::i, K::j, K::k, K::l, K::m,
                                 K::n, K::o, K::p, K::q, K::r, K::s, K::t, K::u, K::v, K::w, K::x, K::y, K::z};
        // Code 1 is Ctrl+A and 26 is Ctrl+Z. Each letter row stores a Ctrl code, so the result can
        // be dereferenced. Code 3 comes out as a plain keystroke, not as a break.
        return *keystroke_for(letters[ch - 1], KeyMods{false, true, false});
    }
    if (ch >= 0x20 && ch < 0x7F) {
        // typed_by() matched a stored column with this same Shift state, and no lock is set, so
        // the lookup finds that code again.
        if (auto t = typed_by(ch)) return *keystroke_for(t->key, KeyMods{t->shift, false, false});
    }
    // Reached by 0, 1Ch to 1Fh and everything from 7Fh up. Scan code 0 lets Keyboard::take_char()
    // tell character 224 from a grey key.
    return Keystroke{ch, 0};  // Alt + keypad digits
}

// Gives the press, not the keystroke: 'A' becomes the a key with Shift. Control codes and 7Fh
// upward give nothing.
std::optional<KeyPress> key_press_for_ascii(unsigned char ascii) {
    if (ascii < 0x20 || ascii >= 0x7F) return std::nullopt;
    const auto t = typed_by(ascii);
    if (!t) return std::nullopt;
    return KeyPress{t->key, KeyMods{.shift = t->shift}};
}

// Alt rules a break out, while Shift and the locks make no difference.
bool is_break_combination(PcKey key, KeyMods mods) {
    return mods.ctrl && !mods.alt && (key == K::c || key == K::pause);
}

std::optional<PcKey> pc_key_from_name(std::string_view name) {
    for (const Name& n : names)
        if (n.name == name) return n.key;
    if (name.size() == 1) {
        const char ch = name[0];
        if (ch >= 'a' && ch <= 'z') {
            if (auto t = typed_by(static_cast<unsigned char>(ch))) return t->key;
        }
        // Other single characters name a key only if typed without Shift: ';' and '1' do, ':' and
        // 'A' do not.
        if (auto t = typed_by(static_cast<unsigned char>(ch)); t && !t->shift) return t->key;
    }
    return std::nullopt;
}

}  // namespace pc
