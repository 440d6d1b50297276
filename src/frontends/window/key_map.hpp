#pragma once
#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <optional>

#include "platform/keyboard/pc_keys.hpp"

namespace window {

// The PC key at the physical position of an SDL scancode (SDL numbers keys by
// position on a US board, as the PC's scan codes do). Empty for keys the PC's
// keyboard does not have or that store nothing on their own (Shift, Ctrl, ...).
std::optional<pc::PcKey> pc_key_for_scancode(SDL_Scancode code);

// The modifiers and lock states of an SDL key event as the BIOS flags hold them.
pc::KeyMods key_mods_for(Uint16 sdl_mod);

}  // namespace window
