#pragma once
#include <cstdint>
#include <optional>

#include "platform/keyboard/keystroke.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace pc {

// One key as a front end hands it to the emulated keyboard: a key of the PC's
// keyboard with the modifiers held, or a code page 437 character, typed as a US
// keyboard types it (its key and Shift, else Alt with the keypad digits). Among
// the keys, Ctrl+C and Ctrl+Break are the break key.
struct KeyInput {
    enum class Kind : std::uint8_t { key, character };
    Kind kind = Kind::key;
    KeyPress press;           // for Kind::key
    unsigned char cp437 = 0;  // for Kind::character

    static KeyInput of(PcKey key, KeyMods mods = {}) { return KeyInput{Kind::key, KeyPress{key, mods}, 0}; }
    static KeyInput of(const KeyPress& press) { return KeyInput{Kind::key, press, 0}; }
    static KeyInput character(unsigned char cp437) { return KeyInput{Kind::character, {}, cp437}; }
    static KeyInput break_key() { return of(PcKey::pause, KeyMods{.ctrl = true}); }

    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

// Whether the keyboard takes it as the break key rather than as a keystroke.
bool is_break(const KeyInput& input);

// What it stores in the type-ahead buffer; empty for the break key and for the
// combinations that store nothing.
std::optional<Keystroke> keystroke_of(const KeyInput& input);

}  // namespace pc
