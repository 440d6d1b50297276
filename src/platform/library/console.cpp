// The console library's services.
#include "platform/library/console.hpp"

#include "platform/library/service_call.hpp"

namespace pc {

namespace {
// Ctrl+C or Ctrl+Break seen at a keyboard poll ends the program there.
void check_break(Machine& m) {
    if (m.keyboard().break_pending()) {
        m.keyboard().clear_break();
        m.stop(EndReason::break_key, 0);
    }
}
}  // namespace

void clrscr() {
    ServiceCall call(Op::clrscr);
    call.charge(&Costs::clrscr);
    // The attribute under the cursor when the program started, without blink.
    TextScreen& screen = call.m.text();
    screen.fill(0x07);
    screen.cursor_row = 0;
    screen.cursor_col = 0;
}

int kbhit() {
    ServiceCall call(Op::kbhit);
    call.charge(&Costs::keyboard_poll);
    check_break(call.m);
    const int r = call.m.keyboard().has_char() ? 1 : 0;
    call.trace.equals().arg(r);
    return r;
}

int getch() {
    ServiceCall call(Op::getch);
    call.charge(&Costs::keyboard_poll);
    check_break(call.m);
    if (!call.m.keyboard().has_char()) call.m.wait_for_key();
    check_break(call.m);
    const int c = call.m.keyboard().take_char();
    call.trace.equals().arg(c);
    return c;
}

DirectVideoSwitch& DirectVideoSwitch::operator=(int on) {
    library_state(current_machine()).direct_video = on != 0;
    return *this;
}

DirectVideoSwitch::operator int() const { return library_state(current_machine()).direct_video ? 1 : 0; }

}  // namespace pc
