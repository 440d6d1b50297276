#pragma once
#include <array>
#include <cstdint>

namespace pc {

// The colour text screen: 80 x 25 cells of character and attribute at B800:0000,
// plus the cursor of display page 0.
class TextScreen {
public:
    static constexpr int cols = 80;
    static constexpr int rows = 25;
    static constexpr int bytes = cols * rows * 2;

    TextScreen() { fill(0x07); }

    std::uint8_t* memory() { return mem_.data(); }
    const std::uint8_t* memory() const { return mem_.data(); }
    std::uint8_t ch(int r, int c) const { return mem_[r * 160 + c * 2]; }
    std::uint8_t attr(int r, int c) const { return mem_[r * 160 + c * 2 + 1]; }

    // Blanks in the given attribute.
    void fill(std::uint8_t attribute) {
        for (int i = 0; i < bytes; i += 2) {
            mem_[i] = ' ';
            mem_[i + 1] = attribute;
        }
    }

    int cursor_row = 0;
    int cursor_col = 0;

private:
    std::array<std::uint8_t, bytes> mem_{};
};

}  // namespace pc
