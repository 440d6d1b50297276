#pragma once
#include <cstdint>

#include "platform/keyboard/keyboard.hpp"

namespace frontends {

// The way a front end's keys reach the emulated PC: each one is entered on the
// machine's keyboard the moment it arrives, as the PC's keyboard takes it (a full
// type-ahead buffer drops it; nothing queues in front of the PC). Counts what
// reached the keyboard, so that a waiting host knows a key came.
class KeyEntry {
public:
    explicit KeyEntry(pc::Keyboard& keyboard) : keyboard_(&keyboard) {}

    pc::Entered enter(const pc::KeyInput& input) {
        const pc::Entered e = keyboard_->enter(input);
        if (e != pc::Entered::nothing) ++arrived_;
        return e;
    }

    // Keys (and breaks) that reached the keyboard so far, stored or dropped.
    std::uint64_t arrived() const { return arrived_; }

private:
    pc::Keyboard* keyboard_;
    std::uint64_t arrived_ = 0;
};

}  // namespace frontends
