# Shared steps of Dovrel's integration scripts: a private configuration folder, rigsim on a
# pseudo-terminal mapped to port 1, dovrel in a given mode. The bounded waits come from
# support/wait.sh; a failure here also shows every program's output.
# shellcheck source=../support/wait.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/wait.sh"

fail_details() { for f in "$work"/*.out; do echo "--- $f"; cat "$f"; done; }

last_value_is() { [[ $(grep "^$2=" "$1" | tail -n 1) == "$2=$3" ]]; }

# setup DOVREL RIGSIM LINKPEER
setup() {
    dovrel=$1 rigsim=$2 linkpeer=$3
    work=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
    export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
    mkdir -p "$XDG_CONFIG_HOME/korvel"
    printf '[Ports]\n1=%s\n' "$work/rig" >"$XDG_CONFIG_HOME/korvel/ports.ini"
}

# start_rig ARGS...: rigsim on $work/rig with its control socket $work/rig.sock
start_rig() {
    "$rigsim" --link "$work/rig" --control "$work/rig.sock" "$@" </dev/null >"$work/rigsim.out" 2>&1 &
    rig_pid=$!
    wait_for "rigsim to be ready" grep -q "rigsim: ready" "$work/rigsim.out"
}

# rig COMMAND: one control command; prints the answer
rig() { printf '%s\n' "$*" | socat -t 5 - "UNIX-CONNECT:$work/rig.sock"; }

# start_dovrel MODE [KEY=VALUE...]: further keys of the [Mode] section
start_dovrel() {
    printf '[Mode]\nTRXComm=%s\n' "$1" >"$XDG_CONFIG_HOME/korvel/Dovrel.ini"
    shift
    for line in "$@"; do printf '%s\n' "$line" >>"$XDG_CONFIG_HOME/korvel/Dovrel.ini"; done
    "$dovrel" >"$work/dovrel.out" 2>&1 &
    dovrel_pid=$!
    wait_for "Dovrel to serve its topic" "$linkpeer" request "Dovrel|Talk" lbl6
    "$linkpeer" advise "Dovrel|Talk" lbl1 lbl2 lbl3 lbl4 lbl6 >"$work/advise.out" 2>&1 &
    wait_for "the advise links" grep -q "^lbl6=" "$work/advise.out"
}

# expect ITEM VALUE: the advising client's latest value of ITEM becomes VALUE
expect() { wait_for "$1=$2" last_value_is "$work/advise.out" "$1" "$2"; }

close_dovrel() {
    "$linkpeer" close Dovrel || fail "close"
    wait_for "Dovrel to end" process_ended "$dovrel_pid"
    wait "$dovrel_pid" || fail "Dovrel ended with an error"
}
