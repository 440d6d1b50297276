/*
 * Reads one key, folded to upper case so that either case works, and turns it into a change of the
 * shared state, a cleared screen or the end of the program. The verdict tells the caller whether
 * the stroke group goes on: a cleared screen, the help window and a new background end it, while
 * the other keys keep it. The key stays in st.chr, which Pause also uses to steer its loop.
 */
#include "pattern/handle_key.hpp"

#include <cstdint>

#include "pattern/show_help.hpp"
#include "state/speed_digits.hpp"

namespace {

constexpr int ESC = 27;
constexpr unsigned SOLID_PATTERN = 0xFFFF;

std::int16_t ReadKey() { return static_cast<std::int16_t>(pc::toupper(pc::getch())); }

// Only B and P act while paused; B is forgotten once applied so that one press
// advances the background once.
void Pause(ProgramState& st) {
    // The P that led here is still in chr; left there, it would end the loop before its first
    // pass.
    st.chr = 0;
    while (st.chr != 'P') {
        if (pc::kbhit()) st.chr = ReadKey();
        if (st.chr == 'B') {
            st.chr = 0;
            NextBackground(st);
        }
    }
}

void ApplyLineStyle(const ProgramState& st) { pc::setlinestyle(st.linpat, SOLID_PATTERN, st.linth); }

}  // namespace

void NextBackground(ProgramState& st) {
    if (st.bcolor < 15) {
        ++st.bcolor;
    } else {
        st.bcolor = 0;
    }
    pc::setbkcolor(st.bcolor);
}

Verdict HandleKey(ProgramState& st) {
    st.chr = ReadKey();
    if (st.chr == 'P') {
        Pause(st);
        return KeepGroup;
    }
    if (st.chr == ESC) {
        pc::cleardevice();
        pc::closegraph();
        pc::exit(0);
    }
    if (st.chr == 'C') {
        pc::cleardevice();
        return EndGroup;
    }
    if (st.chr == 'I') {
        ShowHelp(st);
        return EndGroup;
    }
    if (st.chr == 'B') {
        NextBackground(st);
        return EndGroup;
    }
    if (st.chr == 'T') {
        st.linth = st.linth == 1 ? 3 : 1;
        ApplyLineStyle(st);
        return KeepGroup;
    }
    if (st.chr == 'S') {
        // The styles run 0..4 and start again: 3 gives 4, 4 gives 0.
        st.linpat = st.linpat < 4 ? static_cast<std::int16_t>(st.linpat + 1) : 0;
        ApplyLineStyle(st);
        return KeepGroup;
    }
    if (IsSpeedDigit(st.chr)) {
        st.dely = DelayForDigit(st.chr);
        return KeepGroup;
    }
    return KeepGroup;
}
