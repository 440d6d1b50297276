#include "frontends/terminal/terminal_session.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include "frontends/common/stop_signals.hpp"

namespace terminal {

bool TerminalSession::enter() {
    // The settings of the first entry are the ones to go back to: after a stop the
    // shell's may be in force.
    if (!have_saved_) {
        if (::tcgetattr(in_fd_, &saved_) != 0) return false;
        have_saved_ = true;
    }
    termios raw = saved_;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // Reads never block: the host waits in poll.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(in_fd_, TCSAFLUSH, &raw);
    active_ = true;
    out_.write(enter_sequence, frontends::StopSignals::wake_fd());
    return true;
}

void TerminalSession::restore() {
    if (!active_) return;
    active_ = false;
    const bool sent = out_.write(leave_sequence, frontends::StopSignals::wake_fd(), restore_grace_ns) ==
                      TerminalWriter::Outcome::whole;
    if (!have_saved_) return;
    // After output is drained, as ever; not when it cannot be, or the end is near.
    const bool drain = sent && frontends::StopSignals::caught() == 0;
    ::tcsetattr(in_fd_, drain ? TCSADRAIN : TCSANOW, &saved_);
}

void TerminalSession::measure(int& cols, int& rows) const {
    winsize ws{};
    if ((::ioctl(out_.fd(), TIOCGWINSZ, &ws) == 0 || ::ioctl(in_fd_, TIOCGWINSZ, &ws) == 0) && ws.ws_col > 0 &&
        ws.ws_row > 0) {
        cols = ws.ws_col;
        rows = ws.ws_row;
        return;
    }
    cols = 80;
    rows = 24;
}

}  // namespace terminal
