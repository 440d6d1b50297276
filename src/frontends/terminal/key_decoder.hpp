#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard/keystroke.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace terminal {

// What a burst of terminal input means to the PC: a keystroke for the BIOS buffer,
// or the break combination (Ctrl+C).
struct KeyEvent {
    bool is_break = false;
    pc::Keystroke key;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The PC key and modifiers a terminal's key sequence stands for.
struct KeyPress {
    pc::PcKey key;
    pc::KeyMods mods;
};

// The key and Shift that type a printable ASCII character (20h..7Eh) on a US
// keyboard.
std::optional<KeyPress> key_for_ascii(unsigned char c);

// The key a control byte (00h..1Fh, 7Fh) stands for; ESC (1Bh) is the Esc key.
std::optional<KeyPress> key_for_control(unsigned char c);

// xterm's modifier parameter (1 + shift 1 + alt 2 + ctrl 4 + meta 8).
pc::KeyMods mods_from_parameter(int p);

// Turns terminal input bytes into PC key events: printable characters, control
// bytes, UTF-8 (to code page 437, or dropped), and xterm-style CSI and SS3
// sequences for the cursor, editing and function keys with modifiers. An ESC that
// no more bytes follow is the Esc key once `esc_wait_ns` has passed.
class KeyDecoder {
public:
    static constexpr std::int64_t esc_wait_ns = 25'000'000;

    // Bytes read at `now_ns`; events of every complete item are appended to `out`.
    void feed(std::string_view bytes, std::int64_t now_ns, std::vector<KeyEvent>& out);
    // A tail that has waited esc_wait_ns by `now_ns` is taken as it is.
    void flush_stale(std::int64_t now_ns, std::vector<KeyEvent>& out);
    // When the waiting tail must be taken, if any.
    std::optional<std::int64_t> flush_due() const;

private:
    void decode(bool final, std::vector<KeyEvent>& out);
    std::string pending_;
    std::int64_t pending_since_ = 0;
};

}  // namespace terminal
