#!/usr/bin/env python3
"""facetraglass in a real terminal: tmux on a private socket.

Reads the picture back with capture-pane (characters and colours), types keys
with send-keys, ends the program by ESC, Ctrl+C and signals, and checks that the
terminal comes back as it was each time. Usage: tmux_end_to_end.py FACETRAGLASS
"""
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BIN = os.path.abspath(sys.argv[1])
WORK = tempfile.mkdtemp(prefix="ftg-tmux-")
SOCKET = os.path.join(WORK, "socket")
CONF = os.path.join(WORK, "tmux.conf")
CLOCK = "1991-05-04T10:00:00"
HALF_BLOCK = "\u2580"
failures = []


def tmux(*args, check=True):
    r = subprocess.run(["tmux", "-S", SOCKET, "-f", CONF, *args], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def wait_for(pred, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        v = pred()
        if v:
            return v
        time.sleep(0.05)
    return pred()


class Session:
    """One run of facetraglass in its own tmux window, inside a shell that records
    its exit status and the terminal settings before and after."""

    def __init__(self, name, args=(), cols=100, rows=30, colors="24bit", extra_env="", locale="C.UTF-8"):
        self.name = name
        self.cols, self.rows = cols, rows
        base = os.path.join(WORK, name)
        self.pid_file, self.status_file = base + ".pid", base + ".status"
        self.stty_before, self.stty_after = base + ".stty0", base + ".stty1"
        # The locale says which characters the terminal takes; whatever the caller's, each run names its own.
        env = ("-u LC_ALL -u LC_CTYPE LANG=%s FACETRAGLASS_VIDEO=terminal FACETRAGLASS_CLOCK=%s "
               "FACETRAGLASS_COLORS=%s %s" % (shlex.quote(locale), CLOCK, shlex.quote(colors), extra_env))
        inner = "echo $$ > %s; exec env %s %s %s" % (
            shlex.quote(self.pid_file), env, shlex.quote(BIN), " ".join(shlex.quote(a) for a in args))
        script = "stty -g > %s; sh -c %s; s=$?; stty -g > %s; echo $s > %s; exec sleep 600" % (
            shlex.quote(self.stty_before), shlex.quote(inner), shlex.quote(self.stty_after),
            shlex.quote(self.status_file))
        tmux("new-session", "-d", "-s", name, "-x", str(cols), "-y", str(rows), "sh -c " + shlex.quote(script))
        self.pid = int(wait_for(lambda: _read(self.pid_file)) or 0)

    def text(self):
        return tmux("capture-pane", "-p", "-t", self.name).split("\n")[: self.rows]

    def cells(self):
        """Rows of (char, fg, bg); colours as 'r,g,b' or None for the default."""
        raw = tmux("capture-pane", "-p", "-e", "-t", self.name).split("\n")[: self.rows]
        return [parse_line(line) for line in raw]

    def flags(self):
        return tmux("display-message", "-p", "-t", self.name, "#{alternate_on} #{cursor_flag}").strip()

    def status(self, timeout=10.0):
        s = wait_for(lambda: _read(self.status_file), timeout)
        return int(s) if s else None

    def keys(self, *keys):
        tmux("send-keys", "-t", self.name, *keys)

    def resize(self, cols, rows):
        tmux("resize-window", "-t", self.name, "-x", str(cols), "-y", str(rows))
        self.cols, self.rows = cols, rows

    def restored(self, label):
        """After the end: the normal screen, the cursor shown, the modes as before."""
        ok = wait_for(lambda: self.flags() == "0 1", 3) == True
        check(ok, label + ": normal screen and visible cursor" + ("" if ok else " (%s)" % self.flags()))
        before, after = _read(self.stty_before), _read(self.stty_after)
        check(before == after,
              label + ": terminal settings as before" + ("" if before == after else " (%s, then %s)" % (before, after)))

    def close(self):
        tmux("kill-session", "-t", self.name, check=False)


def _read(path):
    try:
        with open(path) as f:
            return f.read().strip() or None
    except OSError:
        return None


SGR = re.compile(r"\x1b\[([0-9;:]*)m")
BASIC = [(0, 0, 0), (170, 0, 0), (0, 170, 0), (170, 85, 0), (0, 0, 170), (170, 0, 170), (0, 170, 170),
         (170, 170, 170)]
BRIGHT = [(85, 85, 85), (255, 85, 85), (85, 255, 85), (255, 255, 85), (85, 85, 255), (255, 85, 255),
          (85, 255, 255), (255, 255, 255)]


def parse_line(line):
    cells, fg, bg = [], None, None
    pos = 0
    for m in SGR.finditer(line):
        for ch in line[pos:m.start()]:
            cells.append((ch, fg, bg))
        pos = m.end()
        p = [int(x) if x else 0 for x in re.split("[;:]", m.group(1) or "0")]
        i = 0
        while i < len(p):
            v = p[i]
            if v == 0:
                fg = bg = None
            elif v in (38, 48) and i + 4 < len(p) and p[i + 1] == 2:
                c = "%d,%d,%d" % tuple(p[i + 2:i + 5])
                fg, bg = (c, bg) if v == 38 else (fg, c)
                i += 4
            elif v in (38, 48) and p[i + 1:i + 2] == [5]:
                c = "idx%d" % p[i + 2]
                fg, bg = (c, bg) if v == 38 else (fg, c)
                i += 2
            elif 30 <= v <= 37:
                fg = "%d,%d,%d" % BASIC[v - 30]
            elif 40 <= v <= 47:
                bg = "%d,%d,%d" % BASIC[v - 40]
            elif 90 <= v <= 97:
                fg = "%d,%d,%d" % BRIGHT[v - 90]
            elif 100 <= v <= 107:
                bg = "%d,%d,%d" % BRIGHT[v - 100]
            elif v == 39:
                fg = None
            elif v == 49:
                bg = None
            i += 1
    for ch in line[pos:]:
        cells.append((ch, fg, bg))
    return cells


def cell(cells, row, col):
    line = cells[row] if row < len(cells) else []
    return line[col] if col < len(line) else (" ", None, None)


def find(lines, needle):
    for r, line in enumerate(lines):
        c = line.find(needle)
        if c >= 0:
            return r, c
    return None


def half_block_extent(lines):
    cols = [c for line in lines for c, ch in enumerate(line) if ch == HALF_BLOCK]
    rows = [r for r, line in enumerate(lines) if HALF_BLOCK in line]
    return (min(cols), max(cols), min(rows), max(rows)) if cols else None


STANDARD = {"%d,%d,%d" % c for c in BASIC + BRIGHT}
TITLE = "F A C E T R A G L A S S"


def test_title_keys_and_esc():
    s = Session("keys")
    try:
        where = wait_for(lambda: find(s.text(), TITLE))
        # 80 x 25 centred in 100 x 30: text column c, row r at terminal c + 10, r + 2.
        check(where == (2 + 4, 10 + 28), "title text at its centred place (found %s)" % (where,))
        cells = s.cells()
        ch, fg, bg = cell(cells, 2 + 6, 10 + 28)
        check(ch == "V" and fg == "255,255,255", "panel text bright white (%r %s)" % (ch, fg))
        ch, fg, bg = cell(cells, 2 + 3, 10 + 25)
        check(ch == "\u250c", "box corner through code page 437 (%r)" % ch)
        ch, fg, bg = cell(cells, 2 + 0, 10 + 1)
        check(ch == "F" and fg in STANDARD and fg != "0,0,0" and bg in (None, "0,0,0"),
              "background letter in a standard colour on black (%r %s %s)" % (ch, fg, bg))
        ch, fg, bg = cell(cells, 2 + 0, 10 + 0)
        check(bg in (None, "0,0,0"), "top left cell black")

        s.keys("5")  # ends the title; the picture begins
        ext = wait_for(lambda: half_block_extent(s.text()))
        check(ext is not None, "graphics drawn with half blocks")
        if ext:
            # 4:3 in 100 x 30: 80 x 30 cells from column 10.
            check(ext[0] >= 10 and ext[1] < 90, "picture within its 80 columns (%s)" % (ext,))
        s.keys("i")
        time.sleep(1.0)
        a = s.text()
        time.sleep(0.6)
        b = s.text()
        check(a == b, "help window up: the picture waits")
        s.keys("x")
        check(wait_for(lambda: s.text() != b, 5), "any key: the picture goes on")
        s.keys("Escape")
        check(s.status() == 0, "ESC ends with status 0")
        s.restored("after ESC")
    finally:
        s.close()


def test_ends_by_signal(sig):
    name = signal.Signals(sig).name
    s = Session("sig" + name.lower(), args=["5"])
    try:
        check(wait_for(lambda: half_block_extent(s.text())) is not None, name + ": picture up")
        os.kill(s.pid, sig)
        check(s.status() == 128 + sig, "%s: status %s (want %d)" % (name, s.status(1), 128 + sig))
        s.restored("after " + name)
    finally:
        s.close()


def test_stop_and_continue():
    """Stopping needs a shell with job control, as a user's is: an interactive bash."""
    name = "stop"
    base = os.path.join(WORK, name)
    shell = "env -i PATH=%s TERM=screen HOME=%s LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i" % (
        shlex.quote(os.environ.get("PATH", "/usr/bin:/bin")), shlex.quote(WORK))
    tmux("new-session", "-d", "-s", name, "-x", "100", "-y", "30", shell)
    try:
        inner = "echo $$ > %s.pid; exec env FACETRAGLASS_VIDEO=terminal FACETRAGLASS_CLOCK=%s " \
                "FACETRAGLASS_COLORS=24bit %s 5" % (base, CLOCK, shlex.quote(BIN))
        tmux("send-keys", "-t", name, "stty -g > %s.stty0; sh -c %s" % (base, shlex.quote(inner)), "Enter")
        pid = int(wait_for(lambda: _read(base + ".pid")) or 0)
        flags = lambda: tmux("display-message", "-p", "-t", name, "#{alternate_on} #{cursor_flag}").strip()
        picture = lambda: half_block_extent(tmux("capture-pane", "-p", "-t", name).split("\n"))
        check(wait_for(picture) is not None, "SIGTSTP: picture up")
        os.kill(pid, signal.SIGTSTP)
        check(wait_for(lambda: flags() == "0 1", 3), "stopped: normal screen and visible cursor")
        tmux("send-keys", "-t", name, "fg", "Enter")
        check(wait_for(lambda: flags() == "1 0", 3), "continued: the picture's screen again")
        check(wait_for(picture) is not None, "continued: picture redrawn")
        tmux("send-keys", "-t", name, "Escape")
        check(wait_for(lambda: flags() == "0 1", 5), "ESC after a stop: normal screen and visible cursor")
        tmux("send-keys", "-t", name, "echo $? > %s.status; stty -g > %s.stty1" % (base, base), "Enter")
        check(wait_for(lambda: _read(base + ".status")) == "0", "ESC after a stop: status 0")
        check(wait_for(lambda: _read(base + ".stty1")) == _read(base + ".stty0"),
              "after a stop: terminal settings as before")
    finally:
        tmux("kill-session", "-t", name, check=False)


def process_state(pid):
    """The state letter of /proc/PID/stat (T stopped, Z ended but not yet reaped), or None when gone."""
    stat = _read("/proc/%d/stat" % pid)
    return stat.rsplit(")", 1)[1].split()[0] if stat else None


def test_kill_stopped_job():
    """bash's kill %1 on a stopped job sends SIGTERM, then SIGCONT: the job ends by
    SIGTERM, whether it was stopped by SIGTSTP (having put the terminal right), by
    the terminal after it was sent to the background (bg, then SIGTTOU), or by
    SIGSTOP (with its picture still up), and the terminal is as before."""
    for how in ("stopped", "bg", "sigstop"):
        name = "kill" + how
        base = os.path.join(WORK, name)
        shell = "env -i PATH=%s TERM=screen HOME=%s LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i" % (
            shlex.quote(os.environ.get("PATH", "/usr/bin:/bin")), shlex.quote(WORK))
        tmux("new-session", "-d", "-s", name, "-x", "100", "-y", "30", shell)
        pid = 0
        try:
            inner = "echo $$ > %s.pid; exec env FACETRAGLASS_VIDEO=terminal FACETRAGLASS_CLOCK=%s " \
                    "FACETRAGLASS_COLORS=24bit %s 9" % (base, CLOCK, shlex.quote(BIN))
            tmux("send-keys", "-t", name, "stty -g > %s.stty0; sh -c %s" % (base, shlex.quote(inner)), "Enter")
            pid = int(wait_for(lambda: _read(base + ".pid")) or 0)
            pane = lambda: tmux("capture-pane", "-p", "-t", name)
            flags = lambda: tmux("display-message", "-p", "-t", name, "#{alternate_on} #{cursor_flag}").strip()
            check(wait_for(lambda: half_block_extent(pane().split("\n"))) is not None, name + ": picture up")
            os.kill(pid, signal.SIGSTOP if how == "sigstop" else signal.SIGTSTP)
            check(wait_for(lambda: process_state(pid) == "T", 3), name + ": stopped")
            if how == "bg":
                tmux("send-keys", "-t", name, "bg", "Enter")
                # bash tells of a background job's stop at its next prompt.
                said = False
                for _ in range(6):
                    tmux("send-keys", "-t", name, "jobs -l", "Enter")
                    said = wait_for(lambda: "Stopped (tty output)" in pane(), 0.5)
                    if said:
                        break
                check(said, name + ": stopped again by the terminal")
            tmux("send-keys", "-t", name, "kill %1", "Enter")
            ended = wait_for(lambda: process_state(pid) in (None, "Z"), 3)
            check(ended, "%s: kill %%1 ends the job (state %s)" % (name, process_state(pid)))
            tmux("send-keys", "-t", name, "jobs -l; stty -g > %s.stty1" % base, "Enter")
            check(wait_for(lambda: "Terminated" in pane(), 3), name + ": the shell says the job was terminated")
            check(wait_for(lambda: flags() == "0 1", 3), name + ": normal screen and visible cursor")
            check(wait_for(lambda: _read(base + ".stty1")) == _read(base + ".stty0"),
                  name + ": terminal settings as before")
        finally:
            if pid > 0 and process_state(pid) not in (None, "Z"):
                os.kill(pid, signal.SIGKILL)
            tmux("kill-session", "-t", name, check=False)


def test_stop_at_any_speed():
    """On a very slow PC one mode set lasts seconds of wall time; on a very fast one
    a frame's worth of work does. SIGTERM still ends the run within a second."""
    for speed, args in (("0.01", ["9"]), ("0.01", []), ("1000", [])):
        s = Session("speed" + speed.replace(".", "") + "".join(args), args=args,
                    extra_env="FACETRAGLASS_SPEED=" + speed)
        try:
            time.sleep(1.0)
            os.kill(s.pid, signal.SIGTERM)
            check(s.status(1.0) == 128 + signal.SIGTERM,
                  "SIGTERM at FACETRAGLASS_SPEED=%s %s: ends within a second (%s)" % (speed, args, s.status(1)))
            s.restored("after SIGTERM at speed " + speed)
        finally:
            s.close()


def test_paste_cannot_stall():
    """A paste far longer than the PC's type-ahead buffer fills it and the rest is
    dropped, as on the PC, instead of queueing in front of later keys. An Esc that
    comes while the buffer is still full is dropped as well, so it is pressed again
    each half second, as a user would: were the paste queued, 100,000 keys at one
    a step would hold every Esc back far longer than the 3 s allowed."""
    s = Session("paste", args=["5"])
    try:
        check(wait_for(lambda: half_block_extent(s.text())) is not None, "paste: picture up")
        paste = os.path.join(WORK, "paste.txt")
        with open(paste, "w") as f:
            f.write("x" * 100000)
        tmux("load-buffer", paste)
        tmux("paste-buffer", "-t", s.name)
        ended = None
        for _ in range(6):
            s.keys("Escape")
            ended = s.status(0.5)
            if ended is not None:
                break
        check(ended == 0, "Esc after a paste of 100,000 keys ends the program within 3 s (%s)" % ended)
        s.restored("after the paste")
    finally:
        s.close()


def test_ctrl_c():
    s = Session("ctrlc", args=["5"])
    try:
        check(wait_for(lambda: half_block_extent(s.text())) is not None, "Ctrl+C: picture up")
        s.keys("C-c")
        check(s.status() is not None, "Ctrl+C ends the program")
        s.restored("after Ctrl+C")
    finally:
        s.close()


def title_place(s):
    return find(s.text(), TITLE)


def test_resize():
    s = Session("resize", cols=100, rows=30)
    try:
        check(wait_for(lambda: title_place(s)) == (6, 38), "title centred at 100 x 30")
        s.resize(120, 40)
        check(wait_for(lambda: title_place(s) == (7 + 4, 20 + 28)),
              "redrawn centred at 120 x 40 (%s)" % (title_place(s),))
        s.resize(70, 20)
        too_small = wait_for(lambda: find(s.text(), "too small"))
        check(too_small is not None and too_small[0] == 10,
              "too small at 70 x 20 says so in the middle (%s)" % (too_small,))
        lines = s.text()
        check(sum(1 for l in lines if l.strip()) == 1, "nothing but that line")
        s.resize(90, 28)
        check(wait_for(lambda: title_place(s) == (1 + 4, 5 + 28)),
              "grown back to 90 x 28: redrawn (%s)" % (title_place(s),))
        s.keys("5")
        check(wait_for(lambda: half_block_extent(s.text())) is not None, "picture up")
        s.resize(60, 20)
        # 4:3 in 60 x 20: 53 x 20 cells from column 3.
        ext = wait_for(lambda: (lambda e: e if e and e[0] >= 3 and e[1] < 56 and e[3] < 20 else None)(
            half_block_extent(s.text())))
        check(ext is not None, "picture redrawn at 60 x 20 (%s)" % (half_block_extent(s.text()),))
        s.keys("Escape")
        check(s.status() == 0, "ESC after resizing: status 0")
        s.restored("after resizing")
    finally:
        s.close()


def test_ascii_locale():
    """LANG=C: a terminal that takes only ASCII gets ASCII stand-ins and coloured blanks."""
    s = Session("ascii", locale="C")
    try:
        check(wait_for(lambda: title_place(s)) == (6, 38), "LANG=C: title text at its place (%s)" % (title_place(s),))
        lines = s.text()
        check(lines[2 + 3][10 + 25:10 + 29] == "+---" and lines[2 + 5][10 + 25] == "|" and
              lines[2 + 21][10 + 53] == "+",
              "LANG=C: the title box in + - | (%r %r)" % (lines[5][30:45], lines[23][55:65]))
        check(all(ord(ch) < 0x80 for line in lines for ch in line), "LANG=C: nothing but ASCII on the title")
        ch, fg, bg = cell(s.cells(), 2 + 6, 10 + 28)
        check(ch == "V" and fg == "255,255,255", "LANG=C: panel text bright white (%r %s)" % (ch, fg))

        s.keys("5")

        def picture():
            cells = s.cells()
            lit = [(r, c, ch) for r, row in enumerate(cells) for c, (ch, fg, bg) in enumerate(row)
                   if bg not in (None, "0,0,0")]
            return (cells, lit) if len(lit) > 20 else None

        got = wait_for(picture)
        check(got is not None, "LANG=C: the picture drawn in coloured cells")
        if got:
            cells, lit = got
            check(all(10 <= c < 90 and ch == " " for r, c, ch in lit),
                  "LANG=C: blanks within the picture's 80 columns (%s)" % [x for x in lit if x[2] != " "][:3])
            check(all(ord(ch) < 0x80 for row in cells for ch, fg, bg in row),
                  "LANG=C: nothing but ASCII in the picture")
        s.keys("Escape")
        check(s.status() == 0, "LANG=C: ESC ends with status 0")
        s.restored("after LANG=C")
    finally:
        s.close()


def test_default_terminal_size():
    """80 x 24, the size most terminals open at: the title but the banner's filler row."""
    s = Session("size80x24", cols=80, rows=24)
    try:
        check(wait_for(lambda: title_place(s)) == (4, 28), "80 x 24: title text at its place (%s)" % (title_place(s),))
        lines = s.text()
        check(lines[3][25] == "\u250c" and lines[21][25] == "\u2514" and lines[21][53] == "\u2518",
              "80 x 24: the whole title box (%r %r)" % (lines[3][20:30], lines[21][20:56]))
        check(find(lines, "any key begin/resume") is not None, "80 x 24: the box's last line")
        check(lines[23].strip().startswith("Facetra"), "80 x 24: the 24th row is the banner's wall (%r)" % lines[23])
        s.resize(80, 23)
        said = wait_for(lambda: find(s.text(), "Terminal too small: needs 80 x 24"))
        check(said is not None and said[0] == 11, "80 x 23: too small, needs 80 x 24 (%s)" % (said,))
        s.keys("Escape")
        check(s.status() == 0, "80 x 24: ESC ends with status 0")
    finally:
        s.close()


def test_colour_tiers():
    for colors, want in (("256", "idx231"), ("16", "255,255,255")):
        s = Session("tier" + colors, colors=colors)
        try:
            wait_for(lambda: find(s.text(), TITLE))
            ch, fg, bg = cell(s.cells(), 2 + 6, 10 + 28)
            check(ch == "V" and fg == want, "%s colours: panel text %s (got %s)" % (colors, want, fg))
            s.keys("Escape")
            s.status()
        finally:
            s.close()


def test_errors_after_restore():
    s = Session("badcolours", colors="bogus")
    try:
        check(s.status() == 2, "bad FACETRAGLASS_COLORS: status 2")
        said = [l for l in s.text() if l.strip()]
        check(len(said) == 1 and "FACETRAGLASS_COLORS" in said[0] and "24bit, 256 or 16" in said[0],
              "bad FACETRAGLASS_COLORS: one line naming it and its values (%s)" % said)
        s.restored("after a bad setting")
    finally:
        s.close()
    s = Session("cga", args=["5"], extra_env="FACETRAGLASS_ADAPTER=cga")
    try:
        check(s.status() == 0, "no EGA or VGA: status 0")
        # The line lands on the normal screen, after the restore.
        check(wait_for(lambda: find(s.text(), "Error...Requires EGA or VGA!!!"), 3) is not None,
              "no EGA or VGA: the error line on the normal screen")
        s.restored("after the adapter error")
    finally:
        s.close()


def main():
    with open(CONF, "w") as f:
        f.write("set -g status off\nset -g default-terminal screen\n")
    tmux("start-server", ";", "set", "-g", "exit-empty", "off", check=False)
    try:
        test_title_keys_and_esc()
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            test_ends_by_signal(sig)
        test_ctrl_c()
        test_stop_at_any_speed()
        test_paste_cannot_stall()
        test_stop_and_continue()
        test_kill_stopped_job()
        test_resize()
        test_default_terminal_size()
        test_ascii_locale()
        test_colour_tiers()
        test_errors_after_restore()
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(WORK, ignore_errors=True)
    if failures:
        print("%d failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
