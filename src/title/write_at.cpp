/*
 * Writes coloured text into the screen memory, advancing the position kept in ProgramState as it
 * goes. A cell's colour depends on its place alone: 15 in the white panel, elsewhere a ring colour
 * from the distance to row 12, column 39. Both are worked out afresh for each character.
 */
#include "title/write_at.hpp"

std::int16_t RadialColour(std::int16_t arow, std::int16_t acol) {
    const std::int16_t x = static_cast<std::int16_t>(acol < 39 ? 39 - acol : acol - 39);
    const std::int16_t y = static_cast<std::int16_t>(arow < 12 ? 12 - arow : arow - 12);
    const std::int16_t n = static_cast<std::int16_t>(x * x + y * y);
    std::int16_t lst = static_cast<std::int16_t>(n >> 1);
    std::int16_t color = 0;
    for (std::int16_t i = 1; i <= 4; ++i) {
        // An n of 0 or 1 halves to 0, which must not be divided by; the colour is then 1.
        if (lst == 0) {
            color = 0;
            break;
        }
        // For row 12, column 59, n is 400 and lst goes 200, 101, 52, 29, 21, so the colour is 21 %
        // 15 + 1 = 7.
        color = static_cast<std::int16_t>((n / lst + lst) >> 1);
        lst = color;
    }
    return static_cast<std::int16_t>(color % 15 + 1);
}

void WriteAt(ProgramState& st, int row, int col, const char* str) {
    st.arow = static_cast<std::int16_t>(row - 1);
    st.acol = static_cast<std::int16_t>(col - 1);
    while (*str != 0) {
        // Text that would leave the screen is dropped rather than written past it.
        if (st.arow < 0 || st.arow > 24 || st.acol < 0 || st.acol > 79) return;
        const std::int16_t colour = InWhitePanel(st.arow, st.acol) ? 15 : RadialColour(st.arow, st.acol);
        CHTYPE& cell = st.scr->ch[st.arow][st.acol];
        cell.data = static_cast<unsigned char>(*str);
        cell.attr = static_cast<unsigned char>(colour);
        ++str;
        ++st.acol;
        if (st.acol > 79) {
            ++st.arow;
            st.acol = 0;
        }
    }
}
