# shellcheck shell=bash
# Sourced by tools/compare-builds.sh and runner_outputs_test.sh: the runner's runs
# as runner_runs.txt lists them, and the one way a run is run into a folder.

# shellcheck disable=SC2034 # read by the scripts that source this
runner_runs_list=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)/runner_runs.txt

# runner_runs LIST TAKER: one line "NAME|KEYS|OPTIONS" for each run of LIST that
# TAKER (compare, sums) takes, in the list's order. A row that is not four fields,
# an unknown taker or a name met before is an error: status 2 and a line naming
# the row, as a run left out or run twice would go unseen.
runner_runs() {
    local list=$1 want=$2 row=0 line name takers keys opts extra t seen=" "
    while IFS= read -r line || [ -n "$line" ]; do
        row=$((row + 1))
        [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
        IFS='|' read -r name takers keys opts extra <<<"$line"
        # read trims the blanks around each field, and keeps those within.
        read -r name <<<"$name"
        read -r takers <<<"$takers"
        read -r keys <<<"$keys"
        read -r opts <<<"$opts"
        if [ -z "$name" ] || [ -z "$takers" ] || [ -n "$extra" ] || [[ $line != *\|*\|*\|* ]]; then
            echo "$list:$row: not NAME | TAKEN BY | KEY SCRIPT | OPTIONS" >&2
            return 2
        fi
        for t in $takers; do
            case $t in
            compare | sums) ;;
            *)
                echo "$list:$row: $name: '$t' takes no runs (compare, sums)" >&2
                return 2
                ;;
            esac
        done
        if [[ $seen == *" $name "* ]]; then
            echo "$list:$row: $name is listed twice" >&2
            return 2
        fi
        seen="$seen$name "
        [[ " $takers " == *" $want "* ]] && echo "$name|$keys|$opts"
    done <"$list"
    return 0
}

# run_into DIR KEYS OPTIONS RUNNER...: one run, from DIR (made here) at the runs'
# clock: the PNG, dump, trace, GIF and WebP under relative names (so that a
# Windows runner finds them as the Linux one does), what it printed as it printed
# it (stdout.txt, stderr.txt) and its status (status.txt). The key script is one
# argument; OPTIONS are split at blanks.
run_into() {
    local dir=$1 keys=$2 opts
    read -r -a opts <<<"$3"
    shift 3
    [ -n "$keys" ] && opts=(--keys "$keys" "${opts[@]}")
    mkdir -p "$dir"
    (cd "$dir" && "$@" --clock 1991-05-17T12:00:00 --png shot.png --dump screen.dump --trace trace.txt \
        --gif run.gif --webp run.webp "${opts[@]}" >stdout.txt 2>stderr.txt
        echo $? >status.txt)
}
