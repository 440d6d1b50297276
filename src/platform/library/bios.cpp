// The BIOS services behind int86.
#include "platform/library/bios.hpp"

#include "platform/library/service_call.hpp"

namespace pc {

// Works on a copy of the input registers and stores it last, so inregs and outregs may be the same
// object.
int int86(int intno, REGS* inregs, REGS* outregs) {
    REGS r = *inregs;
    ServiceCall call(Op::int86, intno);
    call.trace.named("ah", r.h.ah);
    Machine& m = call.m;
    if (intno == 0x10 && r.h.ah == 2) {
        call.trace.named("bh", r.h.bh).named("dh", r.h.dh).named("dl", r.h.dl);
        call.charge(&Costs::bios_video);
        // A request for another page is charged but leaves the cursor where it was.
        if (r.h.bh == 0) {
            m.text().cursor_row = r.h.dh;
            m.text().cursor_col = r.h.dl;
        }
    } else if (intno == 0x1A && r.h.ah == 0) {
        call.charge(&Costs::bios_clock);
        bool midnight = false;
        const std::uint32_t ticks = m.read_bios_ticks(midnight);
        // The 32-bit count is split in halves: 0x00123456 gives CX 0x0012 and DX 0x3456. AH is
        // still 0 here, so the returned AX is just the midnight flag.
        r.x.cx = static_cast<std::uint16_t>(ticks >> 16);
        r.x.dx = static_cast<std::uint16_t>(ticks & 0xFFFF);
        r.h.al = midnight ? 1 : 0;
        call.trace.equals().named("cx", r.x.cx).named("dx", r.x.dx).named("al", r.h.al);
    } else {
        call.charge(&Costs::call);  // a service this PC does not offer: registers unchanged
    }
    *outregs = r;
    return r.x.ax;
}

void* MK_FP(unsigned segment, unsigned offset) {
    Machine& m = current_machine();
    // The segment must match exactly: B900:0000 gives null.
    if (segment == 0xB800 && offset < TextScreen::bytes) return m.text().memory() + offset;
    return nullptr;
}

}  // namespace pc
