#include "frontends/web/page_keys.hpp"

#include <optional>

#include "frontends/web/dom_key_map.hpp"

namespace web {

int PageKeys::key_down(std::string_view code, std::string_view text, pc::KeyMods mods,
                       std::vector<frontends::KeyAction>& keystrokes) {
    const std::optional<pc::PcKey> key = pc_key_for_code(code);
    std::vector<frontends::KeyAction> actions;
    router_.key_down(key, mods, actions);
    if (!text.empty()) router_.text(text, actions);
    // A keydown event carries its text: the batch ends with it.
    router_.end_of_batch(actions);
    int answer = 0;
    for (const frontends::KeyAction& a : actions) {
        switch (a.kind) {
        case frontends::KeyAction::Kind::toggle_fullscreen: answer |= key_fullscreen; break;
        case frontends::KeyAction::Kind::screenshot: answer |= key_screenshot; break;
        // The page makes no recordings: Shift+PrintScreen and Ctrl+Alt+F5 do nothing
        // there, and are left to the browser.
        case frontends::KeyAction::Kind::toggle_recording: break;
        case frontends::KeyAction::Kind::key:
            // Only what reaches the PC is kept from the browser.
            if (!pc::is_break(a.input) && !pc::keystroke_of(a.input)) break;
            keystrokes.push_back(a);
            answer |= key_used;
            break;
        }
    }
    return answer;
}

}  // namespace web
