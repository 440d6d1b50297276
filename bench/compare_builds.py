#!/usr/bin/env python3
"""Runs every Google Benchmark program of two builds in turn, each pinned to one
core, and prints the medians side by side: a change meant to keep speed shows it
here, both builds measured in one run on one machine.

    python3 bench/compare_builds.py BEFORE_BUILD AFTER_BUILD [--repetitions N] [--core C]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

PROGRAMS = [
    "bench/graphics/bench_graphics",
    "bench/capture/bench_capture",
    "bench/pacing/bench_pacing",
    "bench/terminal/bench_terminal",
    "bench/window/window_frame_bench",
]


def medians(program, repetitions, core):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            ["taskset", "-c", str(core), program, f"--benchmark_repetitions={repetitions}",
             "--benchmark_report_aggregates_only=true", f"--benchmark_out={out.name}",
             "--benchmark_out_format=json"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        data = json.load(open(out.name))
    result = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            result[b["run_name"]] = (b["real_time"], b["cpu_time"], b["time_unit"])
    return result


def main():
    p = argparse.ArgumentParser()
    p.add_argument("before")
    p.add_argument("after")
    p.add_argument("--repetitions", type=int, default=5)
    p.add_argument("--core", type=int, default=os.cpu_count() - 1)
    a = p.parse_args()
    worst = 0.0
    for rel in PROGRAMS:
        progs = [os.path.join(a.before, rel), os.path.join(a.after, rel)]
        if not all(os.access(x, os.X_OK) for x in progs):
            print(f"{rel}: not in both builds, left out")
            continue
        before = medians(progs[0], a.repetitions, a.core)
        after = medians(progs[1], a.repetitions, a.core)
        print(f"\n{rel} (median CPU time of {a.repetitions}: before, after)", flush=True)
        for name in before:
            if name not in after:
                print(f"  {name:60} only before")
                continue
            b, f = before[name][1], after[name][1]
            unit = before[name][2]
            ratio = f / b if b else float("nan")
            worst = max(worst, ratio)
            print(f"  {name:60} {b:12.1f} {f:12.1f} {unit}  {ratio:5.2f}x", flush=True)
        for name in after:
            if name not in before:
                print(f"  {name:60} only after")
    print(f"\nlargest after/before ratio: {worst:.2f}")


if __name__ == "__main__":
    sys.exit(main())
