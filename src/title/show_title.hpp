#pragma once
#include <cstdint>

#include "platform/library/bios.hpp"
#include "state/program_state.hpp"

// Whether tick count `now` comes before `target`, either of them possibly past a
// midnight restart (the count starts again at 0 each day): the two are compared
// by their distance round the day.
inline bool TicksBefore(std::int32_t now, std::int32_t target) {
    constexpr std::int32_t day = static_cast<std::int32_t>(pc::bios_clock::ticks_per_day);
    std::int32_t d = (target - now) % day;
    if (d < 0) d += day;
    if (d > day / 2) d -= day;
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
