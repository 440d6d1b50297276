/*
 * Turns the browser's name for a physical key into the PC's key by a linear search of one constant
 * table. PageKeys::key_down asks once for each keydown event and hands the answer to its router,
 * while the character typed goes there separately as text. The lookup keeps no state, so calls may
 * come in any order.
 */
#include "frontends/web/dom_key_map.hpp"

namespace web {

namespace {

using K = pc::PcKey;

// The views point at string literals, which live as long as the program, so a row owns nothing.
struct Entry {
    std::string_view code;
    K key;
};

// clang-format off
constexpr Entry table[] = {
    {"Escape", K::esc},
    {"F1", K::f1}, {"F2", K::f2}, {"F3", K::f3}, {"F4", K::f4}, {"F5", K::f5}, {"F6", K::f6},
    {"F7", K::f7}, {"F8", K::f8}, {"F9", K::f9}, {"F10", K::f10}, {"F11", K::f11}, {"F12", K::f12},
    {"Backquote", K::grave},
    {"Digit1", K::d1}, {"Digit2", K::d2}, {"Digit3", K::d3}, {"Digit4", K::d4}, {"Digit5", K::d5},
    {"Digit6", K::d6}, {"Digit7", K::d7}, {"Digit8", K::d8}, {"Digit9", K::d9}, {"Digit0", K::d0},
    {"Minus", K::minus}, {"Equal", K::equals}, {"Backspace", K::backspace}, {"Tab", K::tab},
    {"KeyQ", K::q}, {"KeyW", K::w}, {"KeyE", K::e}, {"KeyR", K::r}, {"KeyT", K::t},
    {"KeyY", K::y}, {"KeyU", K::u}, {"KeyI", K::i}, {"KeyO", K::o}, {"KeyP", K::p},
    {"BracketLeft", K::lbracket}, {"BracketRight", K::rbracket}, {"Enter", K::enter},
    {"KeyA", K::a}, {"KeyS", K::s}, {"KeyD", K::d}, {"KeyF", K::f}, {"KeyG", K::g},
    {"KeyH", K::h}, {"KeyJ", K::j}, {"KeyK", K::k}, {"KeyL", K::l},
    {"Semicolon", K::semicolon}, {"Quote", K::quote},
    // Also the key left of Enter on ISO boards, which browsers name the same.
    {"Backslash", K::backslash},
    {"KeyZ", K::z}, {"KeyX", K::x}, {"KeyC", K::c}, {"KeyV", K::v}, {"KeyB", K::b},
    {"KeyN", K::n}, {"KeyM", K::m},
    {"Comma", K::comma}, {"Period", K::period}, {"Slash", K::slash}, {"Space", K::space},
    {"Insert", K::ins}, {"Delete", K::del}, {"Home", K::home}, {"End", K::end},
    {"PageUp", K::pgup}, {"PageDown", K::pgdn},
    {"ArrowUp", K::up}, {"ArrowDown", K::down}, {"ArrowLeft", K::left}, {"ArrowRight", K::right},
    {"Numpad0", K::kp0}, {"Numpad1", K::kp1}, {"Numpad2", K::kp2}, {"Numpad3", K::kp3},
    {"Numpad4", K::kp4}, {"Numpad5", K::kp5}, {"Numpad6", K::kp6}, {"Numpad7", K::kp7},
    {"Numpad8", K::kp8}, {"Numpad9", K::kp9}, {"NumpadDecimal", K::kp_period},
    {"NumpadAdd", K::kp_plus}, {"NumpadSubtract", K::kp_minus},
    {"NumpadMultiply", K::kp_star}, {"NumpadDivide", K::kp_slash}, {"NumpadEnter", K::kp_enter},
    {"PrintScreen", K::print_screen}, {"Pause", K::pause},
};
// clang-format on

}  // namespace

// The match is exact, case included: "KeyQ" gives K::q, while "keyq", "ShiftLeft" or an empty
// string passes every row and gives nullopt.
std::optional<pc::PcKey> pc_key_for_code(std::string_view code) {
    // The first match wins, so a code listed twice would keep its earlier key.
    for (const Entry& e : table)
        if (e.code == code) return e.key;
    return std::nullopt;
}

}  // namespace web
