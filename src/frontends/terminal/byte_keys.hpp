#pragma once
#include <optional>

#include "platform/keyboard/key_input.hpp"

namespace terminal {

// The key a control byte (00h..1Fh, 7Fh) stands for; ESC (1Bh) is the Esc key.
std::optional<pc::KeyPress> key_for_control(unsigned char c);

// One byte below 80h that starts no sequence: a printable character as typed, or
// a control byte as its key (Ctrl+C is the break key).
std::optional<pc::KeyInput> key_for_byte(unsigned char b);

}  // namespace terminal
