#!/usr/bin/env python3
"""Start-up of the terminal front end with and without the graphics queries.

Runs facetraglass in a pseudo-terminal of 120 x 42 cells (720 x 546 pixels) and
times how long it takes from the start to the first frame (the title screen's
synchronized-output marker): with FACETRAGLASS_TERMINAL_GRAPHICS=blocks (no
query), against a terminal that answers at once as xterm as a VT340 does, and
against one that answers nothing. Prints the median of RUNS runs of each, in ms.
Usage: startup_probe.py FACETRAGLASS [RUNS]
"""
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import sys
import termios
import time

prog = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
xterm_answers = (b"\x1bP>|XTerm(379)\x1b\\\x1b[?2;0;1000;1000S\x1b[4;546;720t\x1b[6;13;6t"
                 b"\x1b[?63;1;2;3;4;6;9;15;16;22;29c")


def first_frame_ms(graphics, answer):
    env = dict(os.environ, FACETRAGLASS_VIDEO="terminal", FACETRAGLASS_TERMINAL_GRAPHICS=graphics,
               FACETRAGLASS_CLOCK="1991-05-04T10:00:00", LANG="C.UTF-8", TERM="xterm")
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(prog, [prog], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("4H", 42, 120, 720, 546))
    seen, answered, took = b"", False, None
    while took is None and time.monotonic() - start < 5:
        if not select.select([fd], [], [], 0.5)[0]:
            continue
        try:
            seen += os.read(fd, 1 << 16)
        except OSError:
            break
        if answer and not answered and b"\x1b[c" in seen:
            os.write(fd, xterm_answers)
            answered = True
        if b"\x1b[?2026h" in seen:
            took = (time.monotonic() - start) * 1000
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    os.close(fd)
    return took


for graphics, answer, what in (("blocks", False, "no query (blocks)"),
                               ("auto", True, "queries, answered at once"),
                               ("auto", False, "queries, no answer")):
    times = [first_frame_ms(graphics, answer) for _ in range(runs)]
    print("%-28s first frame after %6.1f ms (median of %d)" % (what, statistics.median(times), runs))
