#pragma once
#include <cstdint>
#include <vector>

namespace output {

// The tick (of `tick_ns` nanoseconds) nearest to emulated time `t_ns`, halves up.
// A frame's delay is the difference of the ticks of its start and of the next
// frame's, so rounding never adds up over a run: the delays always sum to the
// ticks of the whole run.
constexpr std::int64_t tick_at(std::int64_t t_ns, std::int64_t tick_ns) {
    return t_ns >= 0 ? (t_ns + tick_ns / 2) / tick_ns : -((-t_ns + tick_ns / 2 - 1) / tick_ns);
}

// A delay longer than a format's largest one, as pieces of at most `max_piece`
// ticks (the first carries the picture, the rest are frames that change nothing).
// A zero delay stays one piece.
std::vector<std::int64_t> delay_pieces(std::int64_t ticks, std::int64_t max_piece);

}  // namespace output
