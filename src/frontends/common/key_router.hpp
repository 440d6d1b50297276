#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard/key_input.hpp"

namespace frontends {

// What a host key or typed text asks of a front end: a key for the emulated
// keyboard, or one of the front end's own hotkeys.
struct KeyAction {
    enum class Kind { key, toggle_fullscreen, screenshot, toggle_recording };
    Kind kind = Kind::key;
    pc::KeyInput input;  // for Kind::key
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// Turns the host's key-down and text-input events into keys for the PC, each key
// delivered once although the host reports a character key twice (as a key and
// as the text it typed). Characters come from the text, so the host's layout and
// input method decide what is typed; keys without a character, and Ctrl and Alt
// combinations, come as the key itself. Alt+Enter, PrintScreen, Shift+PrintScreen,
// Ctrl+F5 and Ctrl+Alt+F5 are the host's and never reach the PC.
class KeyRouter {
public:
    // A key went down (or repeats). `key` empty: a key the PC lacks.
    void key_down(std::optional<pc::PcKey> key, pc::KeyMods mods, std::vector<KeyAction>& out);
    // Text the host typed, UTF-8.
    void text(std::string_view utf8, std::vector<KeyAction>& out);
    // Every event of one batch has been seen.
    void end_of_batch(std::vector<KeyAction>& out);

private:
    void flush(std::vector<KeyAction>& out);

    enum class Wait { none, character, alt };
    Wait wait_ = Wait::none;
    pc::KeyPress pending_;            // the key whose text is awaited
    unsigned char pending_char_ = 0;  // the character it types without Alt
    bool swallow_text_ = false;       // the key was delivered: its text is not another key
};

}  // namespace frontends
