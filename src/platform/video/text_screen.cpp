/*
 * Finds changed screen rows by comparing the memory with a copy. Each question gets a new number,
 * and a row that differs is stamped with it and copied. A reader's mark is such a number, so
 * readers can ask independently.
 */
#include "platform/video/text_screen.hpp"

#include <algorithm>
#include <cstring>

namespace pc {

TextScreen::TextScreen() {
    fill(0x07);
    copy_ = mem_;
}

void TextScreen::compare_with_copy() {
    ++questions_;
    for (int r = 0; r < rows; ++r) {
        const std::size_t at = static_cast<std::size_t>(r) * cols * 2;
        if (std::memcmp(mem_.data() + at, copy_.data() + at, cols * 2) == 0) continue;
        std::memcpy(copy_.data() + at, mem_.data() + at, cols * 2);
        row_change_[r] = questions_;
    }
    if (cursor_row != copy_cursor_row_ || cursor_col != copy_cursor_col_) {
        // The cursor alters both the row it left and the one it reached; a row off the screen has
        // no stamp.
        for (const int r : {copy_cursor_row_, cursor_row})
            if (r >= 0 && r < rows) row_change_[r] = questions_;
        copy_cursor_row_ = cursor_row;
        copy_cursor_col_ = cursor_col;
    }
}

TextScreen::Mark TextScreen::row_mark() {
    compare_with_copy();
    return questions_;
}

TextScreen::RowMask TextScreen::changed_rows_since(Mark mark) {
    compare_with_copy();
    RowMask changed = 0;
    // A stamp equal to the mark was already covered by it.
    for (int r = 0; r < rows; ++r)
        if (row_change_[r] > mark) changed |= RowMask{1} << r;
    return changed;
}

TextScreen::RowMask TextScreen::take_changed_rows(Mark& mark) {
    const RowMask changed = changed_rows_since(mark);
    mark = questions_;
    return changed;
}

void TextScreen::all_rows_changed() {
    compare_with_copy();
    row_change_.fill(questions_);
}

}  // namespace pc
