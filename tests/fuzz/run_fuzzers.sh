#!/usr/bin/env bash
# Runs every fuzz target of a FACETRAGLASS_FUZZ build for SECONDS each, starting
# from its seed corpus. Exits non-zero when any target finds a crash, a sanitizer
# report, a broken invariant, a slow input or runaway memory; the input that did
# it is kept under BUILD_DIR/fuzz-findings/TARGET/ (cleared at each run), the
# corpus the runs grow under BUILD_DIR/fuzz-corpus/TARGET/ (kept).
#
#   tests/fuzz/run_fuzzers.sh BUILD_DIR SECONDS
set -uo pipefail

if [ $# -ne 2 ] || ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
targets=(key_decoder key_script settings)

# Stop at the first report, with a stack, so that libFuzzer keeps the input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}

failed=()
for t in "${targets[@]}"; do
  exe=$build/tests/fuzz/fuzz_$t
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is missing; configure with clang and -DFACETRAGLASS_FUZZ=ON" >&2
    exit 2
  fi
  findings=$build/fuzz-findings/$t
  corpus=$build/fuzz-corpus/$t  # what the run adds; the committed seeds stay as they are
  rm -rf "$findings"
  mkdir -p "$findings" "$corpus"
  log=$findings/fuzz.log
  echo "fuzz: $t for ${seconds}s"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$here/corpus/$t" >"$log" 2>&1
  status=$?
  artifacts=$(find "$findings" -maxdepth 1 -type f ! -name fuzz.log)
  if [ $status -ne 0 ] || [ -n "$artifacts" ]; then
    failed+=("$t")
    echo "fuzz: $t FAILED (exit $status); the end of $log:" >&2
    tail -n 40 "$log" >&2
    for a in $artifacts; do echo "fuzz: reproduce with $exe $a" >&2; done
  else
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" | sed "s/^/fuzz: $t /"
    echo "fuzz: $t: $(find "$corpus" -type f | wc -l) inputs in the grown corpus, no finding"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, ${seconds}s each, no finding"
