/*
 * Sorts an input into break key, keystroke or nothing, using separate lookups for characters and
 * keys.
 */
#include "platform/keyboard/key_input.hpp"

namespace pc {

bool is_break(const KeyInput& input) {
    return input.kind == KeyInput::Kind::key && is_break_combination(input.press.key, input.press.mods);
}

std::optional<Keystroke> keystroke_of(const KeyInput& input) {
    if (input.kind == KeyInput::Kind::character) return keystroke_for_char(input.cp437);
    // Without this check Ctrl+C would be stored as character 3.
    if (is_break(input)) return std::nullopt;
    return keystroke_for(input.press.key, input.press.mods);
}

}  // namespace pc
