#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/keyboard/key_input.hpp"
#include "platform/keyboard/keystroke.hpp"

namespace pc {

// What became of a key entered on the keyboard.
enum class Entered {
    stored,        // in the type-ahead buffer
    dropped,       // the buffer was full: the BIOS beeps and drops it
    nothing,       // the combination stores nothing
    break_raised,  // the break key
};

// The BIOS type-ahead buffer (16 slots, one always empty: 15 keystrokes) and the
// console's getch, which hands a keystroke without a character over as 0 and then
// its scan code.
class Keyboard {
public:
    static constexpr int capacity = 15;

    // The one way in for front ends: a key pressed or a character typed, as the
    // PC's keyboard and BIOS take it.
    Entered enter(const KeyInput& input);

    // A key typed on the keyboard. Returns false when the buffer was full and the
    // key was dropped.
    bool type(Keystroke k);
    // Ctrl+Break: empties the buffer and raises the break flag. Ctrl+C raises it too.
    void press_break();

    bool break_pending() const { return break_; }
    void clear_break() { break_ = false; }

    int queued() const { return count_; }
    // Whether getch would return without waiting.
    bool has_char() const { return pending_scan_.has_value() || count_ > 0; }
    // Next character as getch gives it; requires has_char().
    int take_char();

private:
    std::array<Keystroke, capacity> buf_{};
    int head_ = 0;
    int count_ = 0;
    std::optional<std::uint8_t> pending_scan_;
    bool break_ = false;
};

}  // namespace pc
