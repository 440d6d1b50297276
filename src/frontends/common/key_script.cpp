/*
 * Turns a script of blank-separated SECONDS:KEY items into keys stamped with emulated nanoseconds.
 * parse_key_script cuts out one item at a time, checks its time, then takes the key as a single
 * character, a #N code or a bracketed name, the last resolved by named_key. An item that fails
 * goes to bad, which throws, so the caller gets the whole sorted list or an exception, not a
 * partial list.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "frontends/common/key_script.hpp"
#include "platform/keyboard/pc_keys.hpp"
#include "settings/decimal_order.hpp"
#include "settings/echo_value.hpp"
#include "settings/parse_number.hpp"
#include "settings/setting_error.hpp"

namespace frontends {

namespace {
// Does not return, so code after a failed check can read its optional without an else.
[[noreturn]] void bad(std::string_view item, std::string_view why) {
    throw settings::SettingError("--keys: '" + settings::echo_value(item) + "': " + std::string(why));
}

ScriptedKey named_key(std::string_view item, std::string_view inside) {
    pc::KeyMods mods;
    for (;;) {
        const auto plus = inside.find('+');
        // A '+' in last place is no separator: ctrl++ splits at the first one and leaves "+" as
        // the name to look up.
        if (plus == std::string_view::npos || plus + 1 >= inside.size()) break;
        const std::string_view mod = inside.substr(0, plus);
        if (mod == "shift")
            mods.shift = true;
        else if (mod == "ctrl")
            mods.ctrl = true;
        else if (mod == "alt")
            mods.alt = true;
        else
            bad(item, "unknown modifier '" + settings::echo_value(mod) + "' (shift, ctrl, alt)");
        inside.remove_prefix(plus + 1);
    }
    const auto key = pc::pc_key_from_name(inside);
    if (!key) bad(item, "unknown key name '" + settings::echo_value(inside) + "'");
    ScriptedKey k;
    k.input = pc::KeyInput::of(*key, mods);
    // A break passes even without a keystroke; other combinations must have one.
    if (!pc::is_break(k.input) && !pc::keystroke_of(k.input)) bad(item, "this combination gives no keystroke on a PC");
    return k;
}
}  // namespace

std::vector<ScriptedKey> parse_key_script(std::string_view script) {
    std::vector<ScriptedKey> keys;
    std::size_t pos = 0;
    while (pos < script.size()) {
        if (script[pos] == ' ' || script[pos] == '\t' || script[pos] == '\n') {
            ++pos;
            continue;
        }
        std::size_t end = script.find_first_of(" \t\n", pos);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view item = script.substr(pos, end - pos);
        pos = end;

        // The first colon splits the item, so 2:: is the key ':' at 2 seconds.
        const auto colon = item.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon + 1 >= item.size())
            bad(item, "expected SECONDS:KEY");
        // Digits with an optional fraction, as every number the runner reads: no
        // sign, blank, exponent, hex, inf or nan.
        const auto secs = settings::parse_number(item.substr(0, colon), true);
        // The upper bound keeps the nanoseconds at or below 10^18, which fits the signed 64-bit
        // time.
        if (!secs || !settings::decimal_within(item.substr(0, colon), "0", "1000000000"))
            bad(item, "the time must be a number of seconds, 0 or more");
        const double t = *secs;
        const std::string_view key = item.substr(colon + 1);

        ScriptedKey k;
        // Tested before the prefixes, so a lone # or < is an ordinary character and the size - 2
        // below cannot wrap.
        if (key.size() == 1) {
            const unsigned char ch = static_cast<unsigned char>(key[0]);
            if (ch < 0x21 || ch > 0x7E) bad(item, "a single key must be a printable character");
            k.input = pc::KeyInput::character(ch);
        } else if (key[0] == '#') {
            // Decimal digits only: from_chars takes no sign or blank into an unsigned.
            const std::string_view digits = key.substr(1);
            unsigned n = 0;
            const auto [e, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, 10);
            // from_chars stops at the first non-digit, so the end is checked too: #12x is refused,
            // not read as 12.
            if (digits.empty() || ec != std::errc() || e != digits.data() + digits.size() || n > 255)
                bad(item, "#N needs a character code 0..255");
            k.input = pc::KeyInput::character(static_cast<unsigned char>(n));
        } else if (key.front() == '<' && key.back() == '>') {
            k = named_key(item, key.substr(1, key.size() - 2));
        } else {
            bad(item, "KEY is one printable character, #N or a <name>");
        }
        // Set after the branches because named_key's result replaces the whole of k; 1.5 becomes
        // 1500000000.
        k.time_ns = std::llround(t * 1e9);
        keys.push_back(k);
    }
    // Stable, so keys with equal times keep their script order: 1:b 1:a types b first.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.time_ns < b.time_ns; });
    return keys;
}

}  // namespace frontends
