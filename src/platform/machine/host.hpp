#pragma once

namespace pc {

class Machine;
struct RunResult;

// What shows the emulated PC to the world: a window, a terminal, or the headless
// runner. The machine calls it on its own thread, at moments of emulated time the
// host asked for; the host never calls into the program.
class Host {
public:
    virtual ~Host() = default;

    // Called once before the program starts; set the first deadline here.
    virtual void on_start(Machine& m) = 0;

    // Emulated time has reached m.deadline(). Do this moment's work (feed typed keys,
    // show a frame, keep pace with wall time) and set the next deadline. May end the
    // run with m.stop(...).
    virtual void on_deadline(Machine& m) = 0;

    // The program waits for a key and none is queued. Let emulated time pass: the
    // default jumps to the next deadline; a front end blocks in its event wait.
    virtual void on_idle(Machine& m);

    // Whether the host keeps emulated time in step with the wall clock, so that
    // turbo can let emulated time follow it. The headless runner does not: it runs
    // as fast as it can at every speed.
    virtual bool follows_wall_clock() const { return false; }

    // The run has ended. Undo what the host did to the terminal or window; the
    // program's standard output is written after this.
    virtual void on_end(Machine& m, const RunResult& result);
};

}  // namespace pc
