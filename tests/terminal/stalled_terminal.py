#!/usr/bin/env python3
"""facetraglass on a terminal that stopped reading: a pty whose other end is never
read, as a stalled ssh link or a terminal window that stopped drawing.

Once the output has filled the pty, SIGTERM and SIGINT still end the process by
that signal within a second or two (while its write waited for the terminal it
used to be deaf until the pty was drained), and the terminal's shared file status
flags (those of the open file description the shell shares) are never left
non-blocking. Usage: stalled_terminal.py FACETRAGLASS
"""
import fcntl
import os
import signal
import subprocess
import struct
import sys
import termios
import time

BIN = os.path.abspath(sys.argv[1])
failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def unread(master):
    return struct.unpack("i", fcntl.ioctl(master, termios.FIONREAD, b"\0\0\0\0"))[0]


def become_terminal_job():
    # The pty as the controlling terminal of a new session, and this process its
    # foreground job, as a login shell's command is.
    os.setsid()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def stalled_run(sig, args):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_CTYPE")}
    env.update(FACETRAGLASS_VIDEO="terminal", FACETRAGLASS_COLORS="24bit", FACETRAGLASS_CLOCK="1991-05-04T10:00:00",
               TERM="xterm-256color", LANG="C.UTF-8")
    name = "%s %s" % (signal.Signals(sig).name, " ".join(args) or "(title)")
    p = subprocess.Popen([BIN, *args], stdin=slave, stdout=slave, stderr=slave, env=env,
                         preexec_fn=become_terminal_job)
    try:
        # Stalled: the pty holds what it can and takes no more.
        last, since, end = -1, time.monotonic(), time.monotonic() + 15
        while time.monotonic() < end:
            n = unread(master)
            if n != last:
                last, since = n, time.monotonic()
            elif n > 0 and time.monotonic() - since > 1.0:
                break
            time.sleep(0.05)
        check(last > 0 and p.poll() is None, "%s: output stalled with %d bytes unread" % (name, last))
        check(not fcntl.fcntl(slave, fcntl.F_GETFL) & os.O_NONBLOCK,
              "%s: the terminal's shared flags stay blocking while the output waits" % name)
        sent = time.monotonic()
        p.send_signal(sig)
        try:
            status = p.wait(2.0)
        except subprocess.TimeoutExpired:
            status = None
        took = time.monotonic() - sent
        check(status == -sig, "%s on a stalled terminal: ends by the signal within 2 s (status %s after %.2f s)"
              % (name, status, took))
        check(not fcntl.fcntl(slave, fcntl.F_GETFL) & os.O_NONBLOCK,
              "%s: the terminal's shared flags blocking afterwards" % name)
    finally:
        if p.poll() is None:
            p.kill()
            # Drained, the old way out went on.
            os.set_blocking(master, False)
            try:
                while os.read(master, 65536):
                    pass
            except OSError:
                pass
            p.wait()
        os.close(master)
        os.close(slave)


def main():
    for sig, args in ((signal.SIGTERM, ["9"]), (signal.SIGINT, ["9"]), (signal.SIGHUP, ["9"]),
                      (signal.SIGTERM, [])):
        stalled_run(sig, args)
    if failures:
        print("%d failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
