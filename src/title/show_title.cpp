/*
 * Draws the banner once, then animates it by rewriting attribute bytes in the text screen, paced
 * by the BIOS tick count. The ProgramState carries the interrupt registers, the last tick count
 * and the loop's row and column. WriteAt must run first, since it stores the characters being
 * coloured.
 */
#include "title/show_title.hpp"

#include "title/banner.hpp"
#include "title/write_at.hpp"

namespace {
constexpr std::int32_t TITLE_TICKS = 162;
}

void ScrClr() { pc::clrscr(); }

std::int32_t TimerTicks(ProgramState& st) {
    st.cpu.h.ah = 0;
    pc::int86(0x1A, &st.cpu, &st.cpu);
    // CX holds the high word: CX 1 and DX 2 make 65538.
    const std::uint32_t count = static_cast<std::uint32_t>(st.cpu.x.cx) * 65536u + st.cpu.x.dx;
    st.ticks = static_cast<std::int32_t>(count);
    return st.ticks;
}

void ShowTitle(ProgramState& st) {
    ScrClr();
    for (int r = 1; r <= BANNER_ROWS; ++r) WriteAt(st, r, 2, BANNER[r - 1].data());

    // Park the cursor in the top-left cell and make that cell black on black so
    // that it blinks there unseen.
    st.arow = 0;
    st.acol = 0;
    st.cpu.h.ah = 2;
    st.cpu.h.bh = 0;
    st.cpu.h.dh = static_cast<std::uint8_t>(st.arow);
    st.cpu.h.dl = static_cast<std::uint8_t>(st.acol);
    pc::int86(0x10, &st.cpu, &st.cpu);
    st.scr->ch[st.arow][st.acol].attr = 0;

    const std::int32_t endtime = TimerTicks(st) + TITLE_TICKS;
    for (;;) {
        // Taken before the repaint, so the time spent painting counts towards the tick.
        const std::int32_t waittime = TimerTicks(st) + 1;
        for (st.arow = 0; st.arow <= 24; ++st.arow) {
            for (st.acol = 1; st.acol <= 77; ++st.acol) {
                if (InWhitePanel(st.arow, st.acol)) continue;
                CHTYPE& cell = st.scr->ch[st.arow][st.acol];
                cell.attr = NextShade(cell.attr);
            }
        }
        while (TicksBefore(TimerTicks(st), waittime)) {}
        if (pc::kbhit()) break;
        if (!TicksBefore(TimerTicks(st), endtime)) break;
    }
    ScrClr();
}
