#pragma once
#include <cstdint>

namespace frontends {

// Keeps emulated time in step with wall time for a front end that shows the machine
// to a person. Both clocks in nanoseconds. When the host falls behind by more than
// `max_lag`, the pacer re-anchors: emulated time slows down instead of racing to
// catch up after a stall.
class WallPacer {
public:
    explicit WallPacer(std::int64_t wall_now = 0, std::int64_t emu_now = 0, std::int64_t max_lag = 100'000'000)
        : wall_anchor_(wall_now), emu_anchor_(emu_now), max_lag_(max_lag) {}

    // Wall time at which emulated moment `emu` is due.
    std::int64_t wall_due(std::int64_t emu) const { return wall_anchor_ + (emu - emu_anchor_); }
    // Emulated moment that wall time `wall` stands for.
    std::int64_t emu_at(std::int64_t wall) const { return emu_anchor_ + (wall - wall_anchor_); }

    // Call after waking at `wall` with the machine at `emu`. Returns how long to
    // sleep (0 when due or late) before emulated time may go on.
    std::int64_t sleep_needed(std::int64_t wall, std::int64_t emu) {
        const std::int64_t due = wall_due(emu);
        if (wall - due > max_lag_) {  // far behind: give up the lost time
            wall_anchor_ = wall;
            emu_anchor_ = emu;
            return 0;
        }
        return due > wall ? due - wall : 0;
    }

    void reanchor(std::int64_t wall, std::int64_t emu) {
        wall_anchor_ = wall;
        emu_anchor_ = emu;
    }

private:
    std::int64_t wall_anchor_;
    std::int64_t emu_anchor_;
    std::int64_t max_lag_;
};

// Whether the machine goes on at once rather than sleeping `lead` (how far it is
// ahead of the wall clock) where the front end lets it run `run_ahead` ahead while
// nothing new shows: only while another `frame_period` stays within that, so that
// no sleep is longer, and never with a frame that shows something new due, which
// waits for its own moment.
constexpr bool runs_on_ahead(std::int64_t lead, std::int64_t frame_period, std::int64_t run_ahead, bool change_due) {
    return lead + frame_period <= run_ahead && !change_due;
}

// The host's steady clock (CLOCK_MONOTONIC on Linux), in nanoseconds.
std::int64_t monotonic_ns();

}  // namespace frontends
