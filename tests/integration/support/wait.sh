# shellcheck shell=bash
# Bounded waiting for the integration scripts, sourced by each of them: poll a condition every
# 0.1 s and give up after a generous limit. Nothing here measures time.
# A script that has more to show on failure (its programs' outputs) defines fail_details.
wait_limit_tenths=300

# fail MESSAGE...: report, show the script's details if it has any, and end the test.
fail() {
    echo "FAIL: $*" >&2
    if declare -F fail_details >/dev/null; then fail_details >&2; fi
    exit 1
}

# wait_for "description" COMMAND...: until the command succeeds, or fail.
wait_for() {
    local what=$1
    shift
    local i
    for ((i = 0; i < wait_limit_tenths; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

# has_line FILE LINE: the file holds exactly that line.
has_line() { grep -qxF -- "$2" "$1"; }

# process_ended PID
process_ended() { ! kill -0 "$1" 2>/dev/null; }
