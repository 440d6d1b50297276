#pragma once
#include <termios.h>

#include <cstdint>
#include <string_view>

#include "frontends/terminal/terminal_writer.hpp"

namespace terminal {

// The terminal set up for a full-screen picture: raw input without echo or signal
// keys, the alternate screen, hidden cursor, no auto-wrap. Restored by restore()
// or at the latest by the destructor, so that every way out leaves the terminal
// as it was, as far as a stalled terminal or a job in the background allows.
class TerminalSession {
public:
    TerminalSession(int in_fd, TerminalWriter& out) : in_fd_(in_fd), out_(out) {}
    ~TerminalSession() { restore(); }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // False when standard input is no terminal (its settings cannot be read), or
    // when a stop signal came while the terminal was being set (the run ends).
    // Entering again sets everything up again, as after the process was stopped.
    bool enter();
    // Once a stop signal came, the terminal gets restore_grace_ns to take the
    // sequence that puts it right; one that stopped reading gets what it takes by then.
    void restore();

    // Cells across and down; 80 x 24 when the terminal does not say.
    void measure(int& cols, int& rows) const;
    // The terminal's size in pixels; 0 x 0 when it does not say.
    void measure_pixels(int& width, int& height) const;

    static constexpr std::int64_t restore_grace_ns = 10'000'000;

private:
    int in_fd_;
    TerminalWriter& out_;
    bool active_ = false;
    bool have_saved_ = false;
    termios saved_{};
};

// Escape sequences sent on entry and on exit.
constexpr std::string_view enter_sequence = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr std::string_view leave_sequence = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

}  // namespace terminal
