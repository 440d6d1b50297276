#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/keyboard/key_input.hpp"

namespace frontends {

// One item of a key script: a key for the emulated keyboard at a moment of
// emulated time.
struct ScriptedKey {
    std::int64_t time_ns = 0;
    pc::KeyInput input;
};

// "1.5:p 2:<esc> 3.25:<shift+f1>" -> items in time order. Throws settings::SettingError
// with a one-line reason.
std::vector<ScriptedKey> parse_key_script(std::string_view script);

}  // namespace frontends
