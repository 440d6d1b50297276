#!/usr/bin/env python3
"""Fails on an include that goes the wrong way between the tree's layers.

Each library exports src/ as a public include path, so a header-only include of a
folder above (or beside) compiles and links; this reads every #include "..." in
src/ and tools/ and checks it against the layer table in HACKING.md.

    include_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

PLATFORM = ["platform/video", "platform/keyboard", "platform/clock", "platform/machine", "platform/library"]
BELOW_FRONT_ENDS = ["output", "frontends/common", "picture", "settings", "app/program.hpp"] + PLATFORM

# Folder (as a path from the root, the longest one that holds a file decides) ->
# what its files may include, as paths from src/: a folder, or one file.
ALLOWED = {
    "tools": ["frontends", "output", "picture", "settings", "app", "pattern", "title", "state"] + PLATFORM,
    "src/frontends": ["frontends/window", "frontends/terminal", "frontends/headless", "frontends/web",
                      "frontends/main_switches.hpp", "frontends/settings_source.hpp"] + BELOW_FRONT_ENDS,
    "src/frontends/window": ["frontends/window"] + BELOW_FRONT_ENDS,
    "src/frontends/terminal": ["frontends/terminal"] + BELOW_FRONT_ENDS,
    "src/frontends/headless": ["frontends/headless"] + BELOW_FRONT_ENDS,
    "src/frontends/web": ["frontends/web"] + BELOW_FRONT_ENDS,
    "src/output": ["output", "picture", "settings"] + PLATFORM,
    "src/frontends/common": ["frontends/common", "picture", "settings"] + PLATFORM,
    "src/picture": ["picture"] + PLATFORM,
    "src/settings": ["settings", "platform/machine", "platform/video", "platform/keyboard", "platform/clock"],
    "src/app": ["app", "pattern", "title", "state", "platform/library"],
    "src/pattern": ["pattern", "state", "platform/library"],
    "src/title": ["title", "state", "platform/library"],
    "src/state": ["state", "platform/library"],
    "src/platform/library": PLATFORM,
    "src/platform/machine": ["platform/machine", "platform/video", "platform/keyboard", "platform/clock"],
    "src/platform/video": ["platform/video", "platform/keyboard", "platform/clock"],
    "src/platform/keyboard": ["platform/video", "platform/keyboard", "platform/clock"],
    "src/platform/clock": ["platform/video", "platform/keyboard", "platform/clock"],
}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
# The first folders of our include paths; any other quoted path is not ours to check.
OURS = {a.split("/")[0] for row in ALLOWED.values() for a in row}
SOURCES = {".cpp", ".hpp", ".h", ".c", ".cc"}


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def rule_for(relative):
    """The table's row for a file (a path from the root), or None."""
    folder = relative.rsplit("/", 1)[0]
    best = None
    for row in ALLOWED:
        if within(folder, row) and (best is None or len(row) > len(best)):
            best = row
    return best


def wrong_way(root):
    """(file, line, included) for each include its folder may not make."""
    found = []
    for top in ("src", "tools"):
        for f in sorted((root / top).rglob("*")):
            if f.suffix not in SOURCES or not f.is_file():
                continue
            relative = f.relative_to(root).as_posix()
            row = rule_for(relative)
            text = f.read_text(encoding="utf-8", errors="replace")
            for m in INCLUDE.finditer(text):
                included = m.group(1)
                if "/" not in included or included.split("/")[0] not in OURS:
                    continue  # beside the file itself, or not of this tree
                line = text.count("\n", 0, m.start()) + 1
                if row is None or not any(within(included, a) for a in ALLOWED[row]):
                    found.append((relative, line, included))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    found = wrong_way(root)
    for relative, line, included in found:
        print(f"{relative}:{line}: includes {included}, which its layer may not (HACKING.md, The layers)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
