/*
 * Translates SDL's keyboard terms into the emulated PC's: a scancode into a PcKey through a fixed
 * table, and SDL's modifier bits into KeyMods flags. The two functions are independent and keep no
 * state, so a caller combines their results itself. Modifier keys have no row in the table; they
 * show up only as flags.
 */
#include "frontends/window/key_map.hpp"

namespace window {

namespace {

using K = pc::PcKey;

// One row of the table. SDL scancodes name a key's place on the board, not the character the
// user's layout gives it, so the key at the US Q position yields K::q on a French layout too.
struct Entry {
    SDL_Scancode code;
    K key;
};

// clang-format off
constexpr Entry table[] = {
    {SDL_SCANCODE_ESCAPE, K::esc},
    {SDL_SCANCODE_F1, K::f1}, {SDL_SCANCODE_F2, K::f2}, {SDL_SCANCODE_F3, K::f3},
    {SDL_SCANCODE_F4, K::f4}, {SDL_SCANCODE_F5, K::f5}, {SDL_SCANCODE_F6, K::f6},
    {SDL_SCANCODE_F7, K::f7}, {SDL_SCANCODE_F8, K::f8}, {SDL_SCANCODE_F9, K::f9},
    {SDL_SCANCODE_F10, K::f10}, {SDL_SCANCODE_F11, K::f11}, {SDL_SCANCODE_F12, K::f12},
    {SDL_SCANCODE_GRAVE, K::grave},
    {SDL_SCANCODE_1, K::d1}, {SDL_SCANCODE_2, K::d2}, {SDL_SCANCODE_3, K::d3},
    {SDL_SCANCODE_4, K::d4}, {SDL_SCANCODE_5, K::d5}, {SDL_SCANCODE_6, K::d6},
    {SDL_SCANCODE_7, K::d7}, {SDL_SCANCODE_8, K::d8}, {SDL_SCANCODE_9, K::d9},
    {SDL_SCANCODE_0, K::d0},
    {SDL_SCANCODE_MINUS, K::minus}, {SDL_SCANCODE_EQUALS, K::equals},
    {SDL_SCANCODE_BACKSPACE, K::backspace}, {SDL_SCANCODE_TAB, K::tab},
    {SDL_SCANCODE_Q, K::q}, {SDL_SCANCODE_W, K::w}, {SDL_SCANCODE_E, K::e},
    {SDL_SCANCODE_R, K::r}, {SDL_SCANCODE_T, K::t}, {SDL_SCANCODE_Y, K::y},
    {SDL_SCANCODE_U, K::u}, {SDL_SCANCODE_I, K::i}, {SDL_SCANCODE_O, K::o},
    {SDL_SCANCODE_P, K::p},
    {SDL_SCANCODE_LEFTBRACKET, K::lbracket}, {SDL_SCANCODE_RIGHTBRACKET, K::rbracket},
    {SDL_SCANCODE_RETURN, K::enter},
    {SDL_SCANCODE_A, K::a}, {SDL_SCANCODE_S, K::s}, {SDL_SCANCODE_D, K::d},
    {SDL_SCANCODE_F, K::f}, {SDL_SCANCODE_G, K::g}, {SDL_SCANCODE_H, K::h},
    {SDL_SCANCODE_J, K::j}, {SDL_SCANCODE_K, K::k}, {SDL_SCANCODE_L, K::l},
    {SDL_SCANCODE_SEMICOLON, K::semicolon}, {SDL_SCANCODE_APOSTROPHE, K::quote},
    {SDL_SCANCODE_BACKSLASH, K::backslash},
    // The key left of Enter on ISO boards sits where the US backslash is.
    {SDL_SCANCODE_NONUSHASH, K::backslash},
    {SDL_SCANCODE_Z, K::z}, {SDL_SCANCODE_X, K::x}, {SDL_SCANCODE_C, K::c},
    {SDL_SCANCODE_V, K::v}, {SDL_SCANCODE_B, K::b}, {SDL_SCANCODE_N, K::n},
    {SDL_SCANCODE_M, K::m},
    {SDL_SCANCODE_COMMA, K::comma}, {SDL_SCANCODE_PERIOD, K::period},
    {SDL_SCANCODE_SLASH, K::slash}, {SDL_SCANCODE_SPACE, K::space},
    {SDL_SCANCODE_INSERT, K::ins}, {SDL_SCANCODE_DELETE, K::del},
    {SDL_SCANCODE_HOME, K::home}, {SDL_SCANCODE_END, K::end},
    {SDL_SCANCODE_PAGEUP, K::pgup}, {SDL_SCANCODE_PAGEDOWN, K::pgdn},
    {SDL_SCANCODE_UP, K::up}, {SDL_SCANCODE_DOWN, K::down},
    {SDL_SCANCODE_LEFT, K::left}, {SDL_SCANCODE_RIGHT, K::right},
    {SDL_SCANCODE_KP_0, K::kp0}, {SDL_SCANCODE_KP_1, K::kp1}, {SDL_SCANCODE_KP_2, K::kp2},
    {SDL_SCANCODE_KP_3, K::kp3}, {SDL_SCANCODE_KP_4, K::kp4}, {SDL_SCANCODE_KP_5, K::kp5},
    {SDL_SCANCODE_KP_6, K::kp6}, {SDL_SCANCODE_KP_7, K::kp7}, {SDL_SCANCODE_KP_8, K::kp8},
    {SDL_SCANCODE_KP_9, K::kp9}, {SDL_SCANCODE_KP_PERIOD, K::kp_period},
    {SDL_SCANCODE_KP_PLUS, K::kp_plus}, {SDL_SCANCODE_KP_MINUS, K::kp_minus},
    {SDL_SCANCODE_KP_MULTIPLY, K::kp_star}, {SDL_SCANCODE_KP_DIVIDE, K::kp_slash},
    {SDL_SCANCODE_KP_ENTER, K::kp_enter},
    {SDL_SCANCODE_PRINTSCREEN, K::print_screen},
    {SDL_SCANCODE_PAUSE, K::pause},
};
// clang-format on

}  // namespace

// Searches the table from the top, so the first row with a given code would win. Several codes may
// share one key, as the two backslash rows do, but each code should have one row. A code without a
// row, such as F13 or a Shift key, gives nullopt, which the caller has to handle.
std::optional<pc::PcKey> pc_key_for_scancode(SDL_Scancode code) {
    for (const Entry& e : table)
        if (e.code == code) return e.key;
    return std::nullopt;
}

// Each KMOD mask covers the left and the right key, so either one sets the flag. Num Lock and Caps
// Lock bits tell that the lock is on, not that its key is held. With left Shift down and Num Lock
// on, sdl_mod is 0x1001 and just shift and num_lock come out true. Other bits, such as those of
// the GUI keys, are dropped.
pc::KeyMods key_mods_for(Uint16 sdl_mod) {
    pc::KeyMods m;
    m.shift = (sdl_mod & KMOD_SHIFT) != 0;
    m.ctrl = (sdl_mod & KMOD_CTRL) != 0;
    m.alt = (sdl_mod & KMOD_ALT) != 0;
    m.num_lock = (sdl_mod & KMOD_NUM) != 0;
    m.caps_lock = (sdl_mod & KMOD_CAPS) != 0;
    return m;
}

}  // namespace window
