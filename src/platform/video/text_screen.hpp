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

    TextScreen();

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

    // Which rows changed, for the front ends to show only those: a character, an
    // attribute, or the cursor arriving or leaving. The program writes this memory
    // through a pointer, so the changes are found at each question by comparing with
    // a copy of the screen as it was at the last one. Readers keep their own marks,
    // as for the graphics adapter:
    //   pc::TextMark mark = text.row_mark();
    //   ...
    //   const pc::RowMask changed = text.take_changed_rows(mark);  // bit r: row r
    // Blinking is the reader's own business: it changes nothing here.
    using Mark = std::uint64_t;
    using RowMask = std::uint32_t;
    Mark row_mark();
    RowMask changed_rows_since(Mark mark);
    RowMask take_changed_rows(Mark& mark);
    // Every row counts as changed, as after a mode set.
    void all_rows_changed();

private:
    void compare_with_copy();

    std::array<std::uint8_t, bytes> mem_{};
    std::array<std::uint8_t, bytes> copy_{};
    std::array<Mark, rows> row_change_{};  // the question that last found the row changed
    Mark questions_ = 0;
    int copy_cursor_row_ = 0, copy_cursor_col_ = 0;
};

using TextMark = TextScreen::Mark;
using RowMask = TextScreen::RowMask;

}  // namespace pc
