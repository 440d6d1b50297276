// The runner's --keys text as anyone might type it. Invariants: either a script
// of PC keystrokes in time order, or a settings::SettingError with one line to show;
// nothing else escapes and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontends/common/key_script.hpp"
#include "fuzz_check.hpp"
#include "pc_keystrokes.hpp"
#include "platform/keyboard/key_input.hpp"
#include "settings/setting_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<frontends::ScriptedKey> keys;
    try {
        keys = frontends::parse_key_script(text);
    } catch (const settings::SettingError& e) {
        fuzz::require(fuzz::is_one_line(e.what()), "a bad script is reported in one line");
        return 0;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        fuzz::require(keys[i].time_ns >= 0, "a key comes at a time since power-on");
        fuzz::require(i == 0 || keys[i - 1].time_ns <= keys[i].time_ns, "the keys are in time order");
        const auto stored = pc::keystroke_of(keys[i].input);
        fuzz::require(!stored || fuzz::is_pc_keystroke(*stored), "a key is a PC keystroke");
    }
    return 0;
}
