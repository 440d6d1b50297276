#include "platform/keyboard/keyboard.hpp"

namespace pc {

Entered Keyboard::enter(const KeyInput& input) {
    if (is_break(input)) {
        press_break();
        return Entered::break_raised;
    }
    const std::optional<Keystroke> k = keystroke_of(input);
    if (!k) return Entered::nothing;
    return type(*k) ? Entered::stored : Entered::dropped;
}

bool Keyboard::type(Keystroke k) {
    if (count_ == capacity) return false;  // the BIOS beeps and drops it
    buf_[(head_ + count_) % capacity] = k;
    ++count_;
    return true;
}

void Keyboard::press_break() {
    head_ = 0;
    count_ = 0;
    pending_scan_.reset();
    break_ = true;
}

int Keyboard::take_char() {
    if (pending_scan_) {
        const int scan = *pending_scan_;
        pending_scan_.reset();
        return scan;
    }
    const Keystroke k = buf_[head_];
    head_ = (head_ + 1) % capacity;
    --count_;
    // No character, or a grey-cluster key (E0h with a scan code): 0 now, the scan
    // code at the next call. E0h with scan 0 is the character itself (Alt+224).
    if (k.ascii == 0 || (k.ascii == 0xE0 && k.scan != 0)) {
        pending_scan_ = k.scan;
        return 0;
    }
    return k.ascii;
}

}  // namespace pc
