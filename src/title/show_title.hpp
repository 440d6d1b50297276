#pragma once
#include <cstdint>

#include "state/program_state.hpp"

// BIOS ticks in a day; the count starts again at 0 at midnight.
inline constexpr std::int32_t kTicksPerDay = 1573040;

// Whether tick count `now` comes before `target`, either of them possibly past a
// midnight restart: the two are compared by their distance round the day.
inline bool TicksBefore(std::int32_t now, std::int32_t target) {
    std::int32_t d = (target - now) % kTicksPerDay;
    if (d < 0) d += kTicksPerDay;
    if (d > kTicksPerDay / 2) d -= kTicksPerDay;
    return d > 0;
}

// A cycling cell's next colour: 15 down to 1, then round again.
inline unsigned char NextShade(unsigned char attr) {
    const unsigned char next = static_cast<unsigned char>(attr - 1);
    return next == 0 ? 15 : next;
}

// Clears the whole text screen.
void ScrClr();

// The BIOS tick count since midnight, also kept in st.ticks.
std::int32_t TimerTicks(ProgramState& st);

// The opening screen: the banner, cycling its colours once a tick for 162 ticks
// or until a key waits (left unread, as the picture's first command).
void ShowTitle(ProgramState& st);
