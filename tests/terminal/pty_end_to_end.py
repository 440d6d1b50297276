#!/usr/bin/env python3
"""facetraglass on a bare pty, whose other end this script holds.

A terminal that stopped reading (the other end never read, as a stalled ssh link
or a terminal window that stopped drawing): once the output has filled the pty,
SIGTERM, SIGINT and SIGHUP still end the process by that signal within a second
or two (while its write waited for the terminal it used to be deaf until the pty
was drained), and the terminal's shared file status flags (those of the open file
description the shell shares) are never left non-blocking.

A terminal that cannot address the cursor (TERM unset, empty, dumb, unknown): one
line saying so, status 2, not one escape sequence, the modes untouched.

Usage: pty_end_to_end.py FACETRAGLASS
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


def start(args, slave, term="xterm-256color", video="terminal"):
    """facetraglass on the pty's terminal end, with no display to open."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_CTYPE", "TERM", "FACETRAGLASS_VIDEO")}
    env.update(FACETRAGLASS_COLORS="24bit", FACETRAGLASS_CLOCK="1991-05-04T10:00:00", LANG="C.UTF-8")
    if term is not None:
        env["TERM"] = term
    if video is not None:
        env["FACETRAGLASS_VIDEO"] = video
    return subprocess.Popen([BIN, *args], stdin=slave, stdout=slave, stderr=slave, env=env,
                            preexec_fn=become_terminal_job)


def drain(master):
    os.set_blocking(master, False)
    got = b""
    try:
        while True:
            chunk = os.read(master, 65536)
            if not chunk:
                break
            got += chunk
    except OSError:
        pass
    return got


def stalled_run(sig, args):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))
    name = "%s %s" % (signal.Signals(sig).name, " ".join(args) or "(title)")
    p = start(args, slave)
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
            drain(master)  # for the old way out, which waited for this
            p.wait()
        os.close(master)
        os.close(slave)


def refused_run(term, video):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
    modes = termios.tcgetattr(slave)
    name = "TERM %s, FACETRAGLASS_VIDEO %s" % ("unset" if term is None else repr(term),
                                               "unset" if video is None else video)
    p = start(["9"], slave, term=term, video=video)
    try:
        status = p.wait(5.0)
    except subprocess.TimeoutExpired:
        status = None
        p.kill()
        p.wait()
    said = drain(master)
    # From the pty's other end: the terminal end hung up when its session ended.
    now = termios.tcgetattr(master)
    os.close(master)
    check(status == 2, "%s: refused with status 2 (%s)" % (name, status))
    check(b"\x1b" not in said, "%s: not one escape sequence (%r)" % (name, said[:40]))
    lines = said.decode("utf-8", "replace").splitlines()
    check(len(lines) == 1 and lines[0].startswith("facetraglass: terminal cannot address the cursor: TERM"),
          "%s: one line naming what is missing (%r)" % (name, [l[:80] for l in lines[:2]]))
    check(now == modes, "%s: the terminal's modes untouched" % name)
    os.close(slave)


def accepted_run(term):
    """The other side of the line: a terminal described with cup, or not described, is taken."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
    p = start([], slave, term=term)
    said = b""
    end = time.monotonic() + 5
    while time.monotonic() < end and b"\x1b[?1049h" not in said:
        time.sleep(0.05)
        said += drain(master)
    # Pressed again until it takes: the program may not be reading keys yet.
    status = None
    for _ in range(10):
        os.write(master, b"\x1b")
        try:
            status = p.wait(0.5)
            break
        except subprocess.TimeoutExpired:
            drain(master)
    if status is None:
        p.kill()
        p.wait()
    os.close(master)
    os.close(slave)
    check(said.startswith(b"\x1b[?1049h") and status == 0,
          "TERM %s: the picture's screen, and Esc ends it with status 0 (%r, %s)" % (term, said[:10], status))


def main():
    for sig, args in ((signal.SIGTERM, ["9"]), (signal.SIGINT, ["9"]), (signal.SIGHUP, ["9"]),
                      (signal.SIGTERM, [])):
        stalled_run(sig, args)
    for term, video in ((None, "terminal"), ("", "terminal"), ("dumb", "terminal"), ("dumb", None)):
        refused_run(term, video)
    # A terminal this host's terminfo does not know, as over ssh from a newer one.
    for term in ("xterm-256color", "linux", "vt100", "no-such-terminal"):
        accepted_run(term)
    if failures:
        print("%d failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
