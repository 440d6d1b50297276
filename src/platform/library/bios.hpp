#pragma once
// The BIOS services the program reaches through int86, and real-mode addresses.
#include <cstdint>

#include "platform/clock/clock.hpp"  // bios_clock: the tick count's rate and its day

namespace pc {

struct WORDREGS {
    std::uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    WORDREGS x;
    BYTEREGS h;
};
// INT 10h function 2 (set cursor position) and INT 1Ah function 0 (read the tick
// count, which starts again at 0 after bios_clock::ticks_per_day); any other
// request leaves the registers as they were.
int int86(int intno, REGS* inregs, REGS* outregs);

// A real-mode address; only the colour text memory at B800:0000 is mapped.
void* MK_FP(unsigned segment, unsigned offset);

}  // namespace pc
