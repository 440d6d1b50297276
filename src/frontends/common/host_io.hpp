#pragma once
#include <cstdint>
#include <optional>

#include "frontends/common/key_entry.hpp"

namespace pc {
class Machine;
}

namespace frontends {

// How often at least the paced host looks for a stop request while it waits.
inline constexpr std::int64_t stop_look_ns = 50'000'000;

// What a front end does that the paced host cannot do for it: wait for the
// front end's events, and show a frame. All pacing, stop checks and the virtual
// clock are the paced host's (paced_host.hpp).
class HostIo {
public:
    virtual ~HostIo() = default;

    // The run starts: take over the screen. The first frame follows at once.
    virtual void begin(const pc::Machine& m) { (void)m; }

    // Waits until wall time `until` (monotonic_ns) or until something arrives,
    // whichever is first; when `until` has passed, takes only what has arrived.
    // Keys go to the emulated keyboard through `keys` as they come. May return
    // early for any reason: the paced host calls again while time remains.
    virtual void wait(std::int64_t until, KeyEntry& keys) = 0;

    // Shows what the machine shows now. `frame_number` (emulated time in frame
    // periods) sets the blink phases.
    virtual void show(const pc::Machine& m, std::uint64_t frame_number) = 0;

    // How far emulated time may run ahead of the wall clock while the picture
    // stands still: the paced host then sleeps only where a frame that shows
    // something new is due or the machine is this far ahead, so that a still
    // picture wakes the front end a few times a second rather than at every
    // frame. A key that comes meanwhile ends the wait and the machine goes on from
    // there, its lead given up. 0: in step at every deadline.
    virtual std::int64_t run_ahead_ns() const { return 0; }

    // Whether the frame `frame_number`, due now, shows anything new; asked before
    // the paced host waits for its moment, only where run_ahead_ns() is not 0.
    virtual bool frame_shows_change(const pc::Machine& m, std::uint64_t frame_number) {
        (void)m;
        (void)frame_number;
        return true;
    }

    // The longest one wait() may last before the paced host looks for a stop
    // request (a stop signal, the front end closed): a front end that no such
    // request can reach unannounced waits as long as asked.
    virtual std::int64_t longest_wait_ns() const { return stop_look_ns; }

    // The run has ended: give the screen back. The program's standard output is
    // written after this.
    virtual void end() {}

    // The user closed the front end (the window): the run ends with this status.
    virtual std::optional<int> closed() const { return std::nullopt; }
};

}  // namespace frontends
