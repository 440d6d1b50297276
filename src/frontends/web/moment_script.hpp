#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock/clock.hpp"
#include "platform/keyboard/keystroke.hpp"

namespace web {

// A key as the program met it: at what emulated moment it was in the buffer.
struct TypedKey {
    std::int64_t time_ns = 0;
    bool is_break = false;
    pc::Keystroke key;
};

// The key script item (facetraglass-capture --keys) that puts the same keystroke
// in the buffer: the character where the program reads only it, else a named key
// with its modifiers where one gives that keystroke, else #N.
std::string script_key(bool is_break, pc::Keystroke key);

// Emulated nanoseconds as seconds with nine decimals, exactly.
std::string script_seconds(std::int64_t ns);

// The keys at or before `until_ns` as a key script, in time order, space-separated.
std::string key_script(std::vector<TypedKey> keys, std::int64_t until_ns);

// YYYY-MM-DDTHH:MM:SS, as the clock setting takes it.
std::string clock_text(const pc::CivilTime& t);

}  // namespace web
