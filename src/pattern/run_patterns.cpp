/*
 * Draws mirrored line patterns without end in three nested loops: a pattern picks a palette and
 * two points, a stroke group picks velocities and a colour, and a step draws, moves, waits and
 * polls for a key. The points live in ProgramState and carry over from one group to the next
 * within a pattern.
 */
#include "pattern/run_patterns.hpp"

#include <cstdint>

#include "pattern/busy_wait.hpp"
#include "pattern/handle_key.hpp"
#include "pattern/pattern_plane.hpp"

namespace {

// One fresh random number below n.
std::int16_t R(int n) { return static_cast<std::int16_t>(pc::rand() % n); }

void StartPattern(ProgramState& st) {
    pc::cleardevice();
    // With bc at 1, say, the loop below skips entry 0, so it is set to black here.
    if (st.bc != 0) pc::setrgbpalette(0, 0, 0, 0);
    for (st.i = st.bc; st.i <= 15; ++st.i) {
        st.Red[st.i] = R(64);
        st.Green[st.i] = R(64);
        st.Blue[st.i] = R(64);
        pc::setrgbpalette(st.i, st.Red[st.i], st.Green[st.i], st.Blue[st.i]);
    }
    // The + 1 keeps X1 and X2 at 1 or more, as they are the divisors in the two draws that follow.
    st.X1 = static_cast<std::int16_t>(R(st.M) + 1);
    st.X2 = static_cast<std::int16_t>(R(st.M) + 1);
    st.Y1 = R(st.X1);
    st.Y2 = R(st.X2);
}

void StartGroup(ProgramState& st) {
    // Each velocity is -2 to 2; 0 leaves that coordinate still for the whole group.
    st.XV1 = static_cast<std::int16_t>(R(5) - 2);
    st.XV2 = static_cast<std::int16_t>(R(5) - 2);
    st.YV1 = static_cast<std::int16_t>(R(5) - 2);
    st.YV2 = static_cast<std::int16_t>(R(5) - 2);
    st.HC = R(16);
    pc::setcolor(st.HC);
}

// The segment and its seven mirror images, all from the positions before the move.
void DrawMirrored(ProgramState& st) {
    // Only offsets used horizontally are scaled. The swapped images need the Y values scaled too,
    // since those become horizontal there.
    st.XA = Scale(st.X1, st.wid, st.hgt);
    st.XB = Scale(st.X2, st.wid, st.hgt);
    st.YA = Scale(st.Y1, st.wid, st.hgt);
    st.YB = Scale(st.Y2, st.wid, st.hgt);
    const int CX = st.CX, CY = st.CY;
    pc::line(CX + st.XA, CY - st.Y1, CX + st.XB, CY - st.Y2);
    pc::line(CX - st.YA, CY + st.X1, CX - st.YB, CY + st.X2);
    pc::line(CX - st.XA, CY - st.Y1, CX - st.XB, CY - st.Y2);
    pc::line(CX - st.YA, CY - st.X1, CX - st.YB, CY - st.X2);
    pc::line(CX - st.XA, CY + st.Y1, CX - st.XB, CY + st.Y2);
    pc::line(CX + st.YA, CY - st.X1, CX + st.YB, CY - st.X2);
    pc::line(CX + st.XA, CY + st.Y1, CX + st.XB, CY + st.Y2);
    pc::line(CX + st.YA, CY + st.X1, CX + st.YB, CY + st.X2);
}

void Move(ProgramState& st) {
    st.X1 = Wrap(static_cast<std::int16_t>(st.X1 + st.XV1), st.M);
    st.Y1 = Wrap(static_cast<std::int16_t>(st.Y1 + st.YV1), st.M);
    st.X2 = Wrap(static_cast<std::int16_t>(st.X2 + st.XV2), st.M);
    st.Y2 = Wrap(static_cast<std::int16_t>(st.Y2 + st.YV2), st.M);
}

}  // namespace

void RunPatterns(ProgramState& st) {
    for (;;) {
        StartPattern(st);
        // Two of 130 remainders end the pattern, so it averages about 64 groups, and a group about
        // 14 steps; either can be empty.
        while (R(130) > 1) {
            StartGroup(st);
            while (R(30) > 1) {
                DrawMirrored(st);
                Move(st);
                BusyWait(st);
                // Leaves only the step loop: the pattern usually goes on with a new group.
                if (pc::kbhit() && HandleKey(st) == EndGroup) break;
            }
        }
    }
}
