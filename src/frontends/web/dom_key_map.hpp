#pragma once
#include <optional>
#include <string_view>

#include "platform/keyboard/pc_keys.hpp"

namespace web {

// The PC key at the physical position a DOM KeyboardEvent.code names. Browsers name
// keys by their place on a US board, as the PC's scan codes do, whatever the layout.
// Empty for keys the PC's keyboard does not have or that store nothing on their own
// (Shift, Ctrl, Meta, ...).
std::optional<pc::PcKey> pc_key_for_code(std::string_view code);

}  // namespace web
