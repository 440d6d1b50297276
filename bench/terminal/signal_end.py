#!/usr/bin/env python3
"""How long the terminal front end takes to end after SIGTERM, on a pty that is
read as fast as it is written and on one whose other end stopped reading, at a
few FACETRAGLASS_SPEED values. The goal: within 50 ms of the signal on both.

Usage: signal_end.py FACETRAGLASS [FACETRAGLASS ...] [--runs N]
Give two builds to compare them in one run. Each figure is the wall time from
sending SIGTERM to the process's end, median and worst of N runs; a stalled
run still going after 5 s is given up and shown as "> 5000".
"""
import argparse
import fcntl
import os
import signal
import statistics
import struct
import subprocess
import termios
import threading
import time

GIVE_UP = 5.0
CASES = [  # (terminal, speed, arguments)
    ("reading", "1", ["9"]),
    ("reading", "0.01", ["9"]),
    ("reading", "1000", []),
    ("stalled", "1", ["9"]),
    ("stalled", "1", []),
]


def become_terminal_job():
    os.setsid()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def unread(master):
    return struct.unpack("i", fcntl.ioctl(master, termios.FIONREAD, b"\0\0\0\0"))[0]


def one_run(binary, terminal, speed, args):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_CTYPE")}
    env.update(FACETRAGLASS_VIDEO="terminal", FACETRAGLASS_COLORS="24bit", FACETRAGLASS_SPEED=speed,
               FACETRAGLASS_CLOCK="1991-05-04T10:00:00", TERM="xterm-256color", LANG="C.UTF-8")
    p = subprocess.Popen([binary, *args], stdin=slave, stdout=slave, stderr=slave, env=env,
                         preexec_fn=become_terminal_job)
    stop_reading = threading.Event()

    def read_all():
        while not stop_reading.is_set():
            try:
                if not os.read(master, 65536):
                    break
            except OSError:
                break

    reader = None
    if terminal == "reading":
        reader = threading.Thread(target=read_all, daemon=True)
        reader.start()
        time.sleep(1.5)
    else:
        last, since = -1, time.monotonic()
        while time.monotonic() - since < 1.0:
            n = unread(master)
            if n != last:
                last, since = n, time.monotonic()
            time.sleep(0.05)
    sent = time.monotonic()
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(GIVE_UP)
        took = (time.monotonic() - sent) * 1000
    except subprocess.TimeoutExpired:
        took = None
        p.kill()
        os.set_blocking(master, False)
        try:
            while os.read(master, 65536):
                pass
        except OSError:
            pass
        p.wait()
    stop_reading.set()
    os.close(slave)
    os.close(master)
    if reader:
        reader.join(1)
    return took


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binaries", nargs="+")
    ap.add_argument("--runs", type=int, default=5)
    a = ap.parse_args()
    print("| Build | Terminal | FACETRAGLASS_SPEED | Arguments | Median ms | Worst ms |")
    print("|---|---|---|---|---|---|")
    for terminal, speed, args in CASES:
        for binary in a.binaries:
            times = [one_run(os.path.abspath(binary), terminal, speed, args) for _ in range(a.runs)]
            done = [t for t in times if t is not None]
            med = "%.0f" % statistics.median(done) if len(done) * 2 > len(times) else "> %d" % (GIVE_UP * 1000)
            worst = "%.0f" % max(done) if len(done) == len(times) else "> %d" % (GIVE_UP * 1000)
            print("| %s | %s | %s | %s | %s | %s |" % (binary, terminal, speed, " ".join(args) or "(title)", med,
                                                       worst), flush=True)


if __name__ == "__main__":
    main()
