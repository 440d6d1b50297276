#pragma once
#include <cstdint>
#include <optional>

namespace web {

// The browser's page runs on the thread that draws it and takes its events: it
// answers only while the machine yields. Work since the last yield is held to
// this much of the browser's time, well under a display frame, so that however
// far the machine falls behind the wall clock (a slow host, turbo) the browser
// still draws and takes keys at every frame; emulated time slips instead.
inline constexpr std::int64_t yield_every_ns = 10'000'000;

// A picture put on the canvas shows only at the browser's turn: one is given
// once the machine has worked this long since the last, a quarter of a display
// frame. Not at once: a machine that runs ahead of a still picture reaches its
// sleep sooner, and a turn just for the put would be a wake of the browser more
// for each picture.
inline constexpr std::int64_t show_within_ns = 4'000'000;

// How long the page's wait at wall time `now` yields to the browser, in whole
// milliseconds: until `until` (rounded up, as a timer that fires a little early
// would cost a second wake), 0 for a turn and straight back when the machine is
// behind and has held the browser for yield_every_ns since `last_yield`, or for
// show_within_ns with a picture put since, or nothing for not at all. Keys
// already in hand are typed first.
std::optional<double> page_yield_ms(std::int64_t now, std::int64_t until, std::int64_t last_yield, bool picture_put,
                                    bool keys_in_hand);

}  // namespace web
