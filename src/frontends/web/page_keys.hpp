#pragma once
#include <string_view>
#include <vector>

#include "frontends/common/key_router.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace web {

// What the page does with a keydown event, as bits.
enum KeyAnswer : int {
    key_used = 1,        // the key reaches the PC: keep it from the browser
    key_fullscreen = 2,  // Alt+Enter
    key_screenshot = 4,  // PrintScreen, Ctrl+F5
};

// The page's keydown events routed as the window routes its keys: the key's place
// from KeyboardEvent.code, its character from KeyboardEvent.key, one keystroke per
// key. The host's hotkeys come back as answers, the rest as keystrokes to type.
class PageKeys {
public:
    int key_down(std::string_view code, std::string_view text, pc::KeyMods mods,
                 std::vector<frontends::KeyAction>& keystrokes);

private:
    frontends::KeyRouter router_;
};

}  // namespace web
