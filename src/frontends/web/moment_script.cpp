/*
 * Turns the keys a program met, with their emulated moments, into script text that types them
 * again, and writes clock times as text. key_script orders the keys and joins one time:item pair
 * for each; script_key picks the item, and searches the named keys only when the character alone
 * does not tell the keystroke. Nothing is kept between calls.
 */
#include "frontends/web/moment_script.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/keyboard/key_input.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace web {

namespace {

// The extended keystrokes (character 0, or 0xE0 for the grey keys) hand the
// program their scan code too; the keys that can make them, by script name.
constexpr std::string_view named[] = {
    "f1",        "f2",   "f3",    "f4",   "f5",  "f6",   "f7",   "f8",  "f9",  "f10",   "f11",   "f12",   "up",
    "down",      "left", "right", "home", "end", "pgup", "pgdn", "ins", "del", "esc",   "enter", "space", "tab",
    "backspace", "a",    "b",     "c",    "d",   "e",    "f",    "g",   "h",   "i",     "j",     "k",     "l",
    "m",         "n",    "o",     "p",    "q",   "r",    "s",    "t",   "u",   "v",     "w",     "x",     "y",
    "z",         "1",    "2",     "3",    "4",   "5",    "6",    "7",   "8",   "9",     "0",     "-",     "=",
    "[",         "]",    ";",     "'",    "`",   "\\",   ",",    ".",   "/",   "prtsc",
};

std::optional<std::string> named_key_for(pc::Keystroke key) {
    for (const std::string_view name : named) {
        const std::optional<pc::PcKey> k = pc::pc_key_from_name(name);
        if (!k) continue;
        // The first match wins, so a key is tried plain before it is tried with modifiers; m = 5
        // is shift+alt.
        for (int m = 0; m < 8; ++m) {
            const pc::KeyMods mods{.shift = (m & 1) != 0, .ctrl = (m & 2) != 0, .alt = (m & 4) != 0};
            const pc::KeyInput input = pc::KeyInput::of(*k, mods);
            // A combination that makes no keystroke gives an empty optional, which never equals
            // key, so it is passed over too.
            if (pc::is_break(input) || pc::keystroke_of(input) != key) continue;
            std::string item = "<";
            if (mods.shift) item += "shift+";
            if (mods.ctrl) item += "ctrl+";
            if (mods.alt) item += "alt+";
            return item + std::string(name) + ">";
        }
    }
    return std::nullopt;
}

}  // namespace

std::string script_key(bool is_break, pc::Keystroke key) {
    if (is_break) return "<ctrl+break>";
    // The space is left out because it separates the items of a script: it comes out as #32.
    if (key.ascii > 0x20 && key.ascii < 0x7F) return std::string(1, static_cast<char>(key.ascii));
    if (key.ascii == 0 || key.ascii == 0xE0) {
        if (std::optional<std::string> item = named_key_for(key)) return *item;
    }
    return "#" + std::to_string(key.ascii);
}

std::string script_seconds(std::int64_t ns) {
    char text[40];
    // Whole-number division keeps every digit, where a double would round long times:
    // 1'500'000'000 gives 1.500000000.
    std::snprintf(text, sizeof text, "%lld.%09lld", static_cast<long long>(ns / 1'000'000'000),
                  static_cast<long long>(ns % 1'000'000'000));
    return text;
}

std::string key_script(std::vector<TypedKey> keys, std::int64_t until_ns) {
    // Stable, so that keys of the same moment keep the order they came in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TypedKey& a, const TypedKey& b) { return a.time_ns < b.time_ns; });
    std::string script;
    for (const TypedKey& k : keys) {
        // The keys are in time order, so the first one past the end means the rest are too.
        if (k.time_ns > until_ns) break;
        if (!script.empty()) script += ' ';
        script += script_seconds(k.time_ns) + ":" + script_key(k.is_break, k.key);
    }
    return script;
}

std::string clock_text(const pc::CivilTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace web
