#pragma once
#include <bitset>

#include "platform/keyboard/keystroke.hpp"
#include "platform/keyboard/pc_keys.hpp"

namespace fuzz {

// Whether a US PC keyboard can put this keystroke in the BIOS buffer: some key
// with some modifiers, or a character typed as it is or on the keypad with Alt.
inline bool is_pc_keystroke(pc::Keystroke k) {
    static const std::bitset<0x10000> known = [] {
        std::bitset<0x10000> set;
        auto add = [&](pc::Keystroke s) { set.set(static_cast<std::size_t>(s.ascii) << 8 | s.scan); };
        for (int key = 0; key <= static_cast<int>(pc::PcKey::pause); ++key) {
            for (int bits = 0; bits < 32; ++bits) {
                const pc::KeyMods mods{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                                       (bits & 16) != 0};
                if (const auto s = pc::keystroke_for(static_cast<pc::PcKey>(key), mods)) add(*s);
            }
        }
        for (int ch = 0; ch < 256; ++ch) add(pc::keystroke_for_char(static_cast<unsigned char>(ch)));
        return set;
    }();
    return known.test(static_cast<std::size_t>(k.ascii) << 8 | k.scan);
}

}  // namespace fuzz
