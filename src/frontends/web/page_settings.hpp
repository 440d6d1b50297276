#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/key_script.hpp"
#include "platform/machine/settings.hpp"

namespace web {

// What the page's address sets: the machine's settings under their native names
// (adapter, clock, speed), the program's arguments, and for tests and shared links
// a key script and a time to stop at.
struct PageSettings {
    pc::Settings machine;
    std::vector<std::string> args;             // args: space-separated
    std::vector<frontends::ScriptedKey> keys;  // keys: the capture runner's key script
    std::optional<std::int64_t> until_ns;      // until: emulated seconds
};

// The longest value of a setting the page takes, in bytes (an address as long as
// a plain file server answers at all).
inline constexpr std::size_t longest_value = 65'536;

// Applies one setting of the query with the native parsers. An empty value leaves
// the default, as an empty environment variable does; names the page does not know
// are left alone (shared links pick up others). Throws settings::SettingError with the
// line to show, naming the setting and the values it takes: for a value with a
// NUL or longer than longest_value too.
// Never inlined: the page catches exceptions only in the functions it names,
// this among them.
[[gnu::noinline]] void apply_query_setting(PageSettings& s, std::string_view name, std::string_view value);

}  // namespace web
