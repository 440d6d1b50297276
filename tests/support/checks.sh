# Sourced by the end-to-end scripts: a tally of named checks. Each prints
# "ok   - NAME" or "FAIL - NAME"; finish prints the count failed and is the
# script's status.
failures=0
check() {  # check NAME CONDITION...
    local name=$1
    shift
    if "$@"; then
        echo "ok   - $name"
    else
        echo "FAIL - $name"
        failures=$((failures + 1))
    fi
}
finish() {
    echo "$failures failed"
    [ "$failures" = 0 ]
}
