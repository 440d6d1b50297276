#!/bin/bash
# The runner's one list of runs as tools/compare-builds.sh and
# runner_outputs_test.sh take it, through a stand-in runner that writes its
# arguments into every output: each script's runs, the key script as one
# argument, what each prints and its status when outputs agree and when they do
# not, and the list's rows it refuses.
#
#   runner_runs_test.sh SOURCE_DIR
set -u
src=$(cd -- "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/support/checks.sh
. "$src/tests/support/checks.sh"

# A runner that writes its arguments, one a line, into each output it is asked
# for, and a line on standard output; FAKE_CRLF ends that line as a Windows
# console does, FAKE_ODD writes a different dump for the ega64 runs.
cat >"$work/fake-runner" <<'EOF'
#!/bin/bash
args=$(printf '[%s]\n' "$@")
while [ $# -gt 0 ]; do
    case $1 in
    --png | --dump | --trace | --gif | --webp)
        printf '%s\n' "$args" >"$2"
        shift 2
        ;;
    *) shift ;;
    esac
done
[ -n "${FAKE_ODD-}" ] && [[ $args == *"[ega64]"* ]] && echo odd >screen.dump
printf 'ran%s\n' "${FAKE_CRLF:+$'\r'}"
exit 3
EOF
chmod +x "$work/fake-runner"
for b in a b odd; do
    mkdir -p "$work/$b/tools/capture"
    cp "$work/fake-runner" "$work/$b/tools/capture/facetraglass-capture"
done
sed -i 's/^args=/FAKE_ODD=1\nargs=/' "$work/odd/tools/capture/facetraglass-capture"

# --- the list ---------------------------------------------------------------------
# shellcheck source=tests/capture/runner_runs.sh
. "$src/tests/capture/runner_runs.sh"
cat >"$work/list.txt" <<'EOF'
# a comment
one   | compare sums |                  | --until 3

two   | sums         | 2:i  3:x <esc>   | --adapter ega --until 6 -- 9
three | compare      |                  | --until 5
EOF
check "compare takes its runs in order" [ "$(runner_runs "$work/list.txt" compare)" = $'one||--until 3\nthree||--until 5' ]
check "the sums theirs, a key script's blanks within kept" \
    [ "$(runner_runs "$work/list.txt" sums)" = $'one||--until 3\ntwo|2:i  3:x <esc>|--adapter ega --until 6 -- 9' ]

# what # the row after a good one # the message after "LIST:2: "
bad_rows=(
    "twice#one | compare | | --until 3#one is listed twice"
    "an unknown taker#four | compare sum | | --until 3#four: 'sum' takes no runs (compare, sums)"
    "three fields#four | compare | --until 3#not NAME | TAKEN BY | KEY SCRIPT | OPTIONS"
    "five fields#four | compare | | --until 3 | x#not NAME | TAKEN BY | KEY SCRIPT | OPTIONS"
    "no taker#four | | | --until 3#not NAME | TAKEN BY | KEY SCRIPT | OPTIONS"
)
for entry in "${bad_rows[@]}"; do
    IFS='#' read -r what row message <<<"$entry"
    printf 'one | compare | | --until 3\n%s\n' "$row" >"$work/bad.txt"
    runner_runs "$work/bad.txt" compare >/dev/null 2>"$work/bad.err"
    check "a row refused ($what): status 2" [ $? = 2 ]
    check "a row refused ($what): the row and why" [ "$(cat "$work/bad.err")" = "$work/bad.txt:2: $message" ]
done

run_into "$work/into" "2:i 4:x" "--adapter ega -- 9" "$work/fake-runner"
check "run_into: every output, what it printed and its status" \
    [ "$(cd "$work/into" && echo *)" = "run.gif run.webp screen.dump shot.png status.txt stderr.txt stdout.txt trace.txt" ]
check "run_into: the status" [ "$(cat "$work/into/status.txt")" = 3 ]
check "run_into: the key script as one argument, before the options" [ "$(cat "$work/into/trace.txt")" = "$(
    printf '[%s]\n' --clock 1991-05-17T12:00:00 --png shot.png --dump screen.dump --trace trace.txt --gif run.gif \
        --webp run.webp --keys "2:i 4:x" --adapter ega -- 9
)" ]

# --- compare-builds -------------------------------------------------------------------
compare_runs=(vga-title vga-9 vga-0 ega-9 ega64-9 keys break speed2 speed05 cga)
same_lines=$(printf 'same      %s (8 files)\n' "${compare_runs[@]}")
bash "$src/tools/compare-builds.sh" "$work/a" "$work/b" >"$work/same.out" 2>&1
check "compare-builds: equal builds, status 0" [ $? = 0 ]
check "compare-builds: 'same' for each of its runs" [ "$(cat "$work/same.out")" = "$same_lines" ]
bash "$src/tools/compare-builds.sh" "$work/a" "$work/odd" >"$work/odd.out" 2>&1
check "compare-builds: a differing output, status 1" [ $? = 1 ]
check "compare-builds: the run named" grep -qx "DIFFERENT ega64-9:" "$work/odd.out"
check "compare-builds: and its file" grep -qx "    Files /.*/before/ega64-9/screen.dump and /.*/after/ega64-9/screen.dump differ" \
    "$work/odd.out"
check "compare-builds: the other runs the same" [ "$(grep -c '^same ' "$work/odd.out")" = 9 ]
bash "$src/tools/compare-builds.sh" "$work/a" >/dev/null 2>&1
check "compare-builds: one build, status 2" [ $? = 2 ]
bash "$src/tools/compare-builds.sh" "$work/a" "$work/none" >/dev/null 2>&1
check "compare-builds: no runner, status 2" [ $? = 2 ]

# --- the sums -------------------------------------------------------------------------
test_sums=$src/tests/capture/runner_outputs_test.sh
bash "$test_sums" --write "$work/sums" "$work/fake-runner" >"$work/write.out" 2>&1
check "sums: --write writes each output of its runs" grep -qx "wrote 48 sums to $work/sums" "$work/write.out"
check "sums: of the runs the real sums hold" [ "$(sed 's/^[^ ]*  //; s#/.*##' "$work/sums" | sort -u)" = \
    "$(sed 's/^[^ ]*  //; s#/.*##' "$src/tests/capture/runner_outputs.sha256" | sort -u)" ]
FAKE_CRLF=1 bash "$test_sums" "$work/sums" "$work/fake-runner" >"$work/crlf.out" 2>&1
check "sums: a console's CRLF is the same, status 0" [ $? = 0 ]
check "sums: and says so" [ "$(cat "$work/crlf.out")" = "same as the Linux runner: 48 files" ]
bash "$test_sums" "$work/sums" "$work/odd/tools/capture/facetraglass-capture" >"$work/odd-sums.out" 2>&1
check "sums: a differing output, status 1" [ $? = 1 ]
check "sums: named" grep -qx "ega64-9-6s/screen.dump: FAILED" "$work/odd-sums.out"
grep -v ' keys-10s/' "$work/sums" >"$work/fewer-sums"
bash "$test_sums" "$work/fewer-sums" "$work/fake-runner" >"$work/fewer.out" 2>&1
check "sums: a run the sums do not hold, status 1" [ $? = 1 ]
check "sums: its outputs named" [ "$(grep -c '^keys-10s/.*: not in the sums' "$work/fewer.out")" = 8 ]

finish
