#include "frontends/terminal/terminal_session.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "frontends/common/stop_signals.hpp"

namespace terminal {

namespace {

// Whether this process's group has the terminal. A terminal that is not our
// controlling one has no foreground job, and no job control stops us there.
bool in_foreground(int fd) {
    const pid_t group = ::tcgetpgrp(fd);
    return group < 0 || group == ::getpgrp();
}

}  // namespace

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
    // A job in the background is stopped here (SIGTTOU) until it is the foreground
    // job again, as any full-screen program is. Cut short, a stop signal came
    // meanwhile (bash's kill sends SIGTERM, then SIGCONT): the run ends, with
    // nothing set up to undo.
    while (::tcsetattr(in_fd_, TCSAFLUSH, &raw) != 0 && errno == EINTR) {
        if (frontends::StopSignals::caught()) return false;
    }
    active_ = true;
    out_.write(enter_sequence, frontends::StopSignals::wake_fd());
    return true;
}

void TerminalSession::restore() {
    if (!active_) return;
    active_ = false;
    // In the background (stopped and sent on, or killed while stopped) the shell
    // has the terminal: its modes are not ours to set, and setting them would stop
    // us on SIGTTOU. The screen is put right where a background job may write.
    const bool foreground = in_foreground(in_fd_);
    termios now{};
    const bool may_write = foreground || (::tcgetattr(in_fd_, &now) == 0 && !(now.c_lflag & TOSTOP));
    bool sent = false;
    if (may_write)
        sent = out_.write(leave_sequence, frontends::StopSignals::wake_fd(), restore_grace_ns) ==
               TerminalWriter::Outcome::whole;
    if (!foreground || !have_saved_) return;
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

void TerminalSession::measure_pixels(int& width, int& height) const {
    winsize ws{};
    width = height = 0;
    if (::ioctl(out_.fd(), TIOCGWINSZ, &ws) == 0 || ::ioctl(in_fd_, TIOCGWINSZ, &ws) == 0) {
        width = ws.ws_xpixel;
        height = ws.ws_ypixel;
    }
}

}  // namespace terminal
