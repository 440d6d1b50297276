#!/usr/bin/env python3
"""Finds the runner's paused moment that a terminal's screenshot shows.

The program in the terminal was paused at an emulated moment known only roughly
(from the wall clock); the runner, paused by the same key at each candidate
moment, draws the PNG that moment shows. Prints the moment whose PNG is closest to
the screenshot's picture, and the largest difference of one colour channel there
(0..255). Usage: runner_moment.py LIVE.PNG CAPTURE CLOCK ESTIMATE BEST.PNG [-- ARGS...]
"""
import os
import subprocess
import sys
import tempfile

live, capture, clock, estimate, best_png = sys.argv[1:6]
args = sys.argv[7:] if len(sys.argv) > 6 and sys.argv[6] == "--" else []
estimate = float(estimate)
work = tempfile.mkdtemp(prefix="ftg-moment-")
cache = {}


def runner_png(t):
    t = round(t, 4)
    if t in cache:
        return cache[t]
    png = os.path.join(work, "%.4f.png" % t)
    subprocess.run([capture, "--clock", clock, "--keys", "%.4f:p" % t, "--until", "%.4f" % (t + 0.5),
                    "--png", png, "--", *args], check=True, capture_output=True)
    cache[t] = png
    return png


def differing(png):
    """Pixels further than a few levels from the screenshot's."""
    r = subprocess.run(["compare", "-fuzz", "2%", "-metric", "AE", live, png, "null:"], capture_output=True, text=True)
    return int(float(r.stderr.split()[0]))


def max_channel_difference(png):
    r = subprocess.run(["convert", live, png, "-compose", "difference", "-composite", "-separate", "-append",
                        "-format", "%[fx:round(maxima*255)]", "info:"], capture_output=True, text=True, check=True)
    return int(r.stdout.strip())


def best_of(times):
    scored = [(differing(runner_png(t)), t) for t in times if t > 0]
    return min(scored)


frame = 1 / 60
score, t = best_of([estimate - 1.5 + i * frame for i in range(int(2.0 / frame))])
if score > 0:
    score, t = best_of([t - frame + i * 0.001 for i in range(int(2 * frame / 0.001) + 1)])
png = runner_png(t)
subprocess.run(["cp", png, best_png], check=True)
print("%.4f %d %d" % (t, score, max_channel_difference(png)))
