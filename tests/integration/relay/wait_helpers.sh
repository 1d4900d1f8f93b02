# Bounded waiting for the integration scripts: poll a condition every 0.1 s, give up after
# a generous limit. Nothing here measures time.
limit_tenths=300

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_for "description" command...
wait_for() {
    local what=$1
    shift
    local i
    for ((i = 0; i < limit_tenths; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

# has_line FILE LINE: the file holds exactly that line.
has_line() { grep -qxF -- "$2" "$1"; }

# process_ended PID
process_ended() { ! kill -0 "$1" 2>/dev/null; }
