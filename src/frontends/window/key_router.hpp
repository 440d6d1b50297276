#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard/keystroke.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace window {

// What a host key or typed text asks of the window front end.
struct KeyAction {
    enum class Kind { type, press_break, toggle_fullscreen, screenshot };
    Kind kind = Kind::type;
    pc::Keystroke key;  // for type
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// Turns the host's key-down and text-input events into PC keystrokes, each key
// delivered once although the host reports a character key twice (as a key and
// as the text it typed). Characters come from the text, so the host's layout and
// input method decide what is typed; keys without a character, and Ctrl and Alt
// combinations, come from the key itself.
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
    pc::Keystroke pending_;             // what the key gives if its text confirms it
    std::optional<pc::Keystroke> alt_;  // Wait::alt: the Alt keystroke, if any
    bool swallow_text_ = false;         // the key was delivered: its text is not another key
};

// Code points of UTF-8 text; malformed bytes are skipped.
std::vector<char32_t> decode_utf8(std::string_view s);

}  // namespace window
