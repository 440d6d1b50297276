#pragma once
#include <termios.h>
#include <string_view>

namespace terminal {

// The terminal set up for a full-screen picture: raw input without echo or signal
// keys, the alternate screen, hidden cursor, no auto-wrap. Restored by restore()
// or at the latest by the destructor, so that every way out leaves the terminal
// as it was.
class TerminalSession {
public:
    TerminalSession(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {}
    ~TerminalSession() { restore(); }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // False when standard input is no terminal (its settings cannot be read).
    // Entering again sets everything up again, as after the process was stopped.
    bool enter();
    void restore();
    bool active() const { return active_; }

    // Cells across and down; 80 x 24 when the terminal does not say.
    void measure(int& cols, int& rows) const;
    // The terminal's size in pixels; 0 x 0 when it does not say.
    void measure_pixels(int& width, int& height) const;

private:
    int in_fd_;
    int out_fd_;
    bool active_ = false;
    bool have_saved_ = false;
    termios saved_{};
};

// Writes all of `data`, waiting for the terminal to drain when it is full. Gives
// up only when the terminal is gone.
bool write_all(int fd, std::string_view data);

// Escape sequences sent on entry and on exit.
constexpr std::string_view enter_sequence = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr std::string_view leave_sequence = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

}  // namespace terminal
