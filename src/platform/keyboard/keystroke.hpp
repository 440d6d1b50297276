#pragma once
#include <cstdint>

namespace pc {

// One entry of the BIOS type-ahead buffer: what INT 16h hands back in AL and AH.
struct Keystroke {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
    friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

}  // namespace pc
