#!/usr/bin/env bash
# Does a link peer that hangs hold up Korvel's window? The spacing of Korvel's status poll
# ("STAT" to the amplifier, every 5 s) while the outside program it follows owns its name on
# the bus but never answers.
#
#   hung_peer.sh BIN_DIR [SECONDS]    (`make bench` runs it as build/bench-bin/hung_peer)
#
# ampsim is the amplifier (switched on, so Korvel polls its status); Korvel's frequency source
# is Ham Radio Deluxe, played by a linkpeer serving "HRD_RADIO_000|HRD_CAT" that is stopped
# with SIGSTOP once it has taken its name: it owns the name and answers nothing, as a program
# stuck in a dialog does. Korvel's client keeps trying to link (every 6 s) and checking the
# connection. ampsim stamps every command it receives (CLOCK_MONOTONIC); over SECONDS (default
# 60) the script prints the spacing of the "STAT" lines: median, largest, and how many of them
# are over 5.1 s.
# HUNG_KORVEL runs another korvel (an older build, for a before-and-after figure). Everything
# runs on a session bus of its own with a private configuration folder, and every program
# started here is ended by its process id.
set -u

me=hung_peer
bin=${1:?usage: hung_peer.sh BIN_DIR [SECONDS]}
seconds=${2:-${HUNG_SECONDS:-60}}
if ! [[ $seconds =~ ^[0-9]+$ && $seconds -ge 20 && $seconds -le 3600 ]]; then
    echo "$me: SECONDS must be 20 to 3600" >&2
    exit 2
fi
if [[ -z ${HUNG_OWN_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || {
        echo "$me: dbus-run-session is needed (make setup installs it)" >&2
        exit 1
    }
    export HUNG_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
korvel=${HUNG_KORVEL:-$bin/korvel}
for program in "$bin/ampsim" "$bin/linkpeer" "$korvel"; do
    [[ -x $program ]] || {
        echo "$me: $program is not built (make build)" >&2
        exit 1
    }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/hung-peer.XXXXXX")
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
started=()
finish() {
    local pid
    for pid in "${started[@]}"; do kill -CONT "$pid" 2>/dev/null; done
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    wait 2>/dev/null
    if [[ -n ${HUNG_KEEP:-} ]]; then
        echo "$me: the programs' output is in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
trap 'exit 1' TERM INT
fail() {
    echo "$me: $*" >&2
    exit 1
}
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    while ((SECONDS <= deadline)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
start() {
    local name=$1
    shift
    "$@" </dev/null >"$work/$name.out" 2>&1 &
    started+=($!)
    last_pid=$!
}

cfg=$XDG_CONFIG_HOME/korvel
mkdir -p "$cfg/store"
printf '[Ports]\n1=%s\n' "$work/amp" >"$cfg/ports.ini"
printf '[Settings]\nCOM-Port1=1\nHRDApplication=1\nDovrelTRX=0\nMeter=False\n' \
    >"$cfg/store/Korvel.ini"

start ampsim "$bin/ampsim" --link "$work/amp" --timestamps --warmup 1
wait_for 10 test -e "$work/amp" || fail "ampsim did not come up"
printf 'AC ON\r\n' >"$work/amp"

# The outside program: takes its name, then stops answering.
mkfifo "$work/peer.in"
exec 3<>"$work/peer.in"
"$bin/linkpeer" serve 'HRD_RADIO_000|HRD_CAT' HRD_FREQUENCY=14.195.000 HRD_HERTZ_B=7050000 <&3 >"$work/peer.out" 2>&1 &
started+=($!)
peer=$!
peer_answers() { timeout 2 "$bin/linkpeer" request 'HRD_RADIO_000|HRD_CAT' HRD_FREQUENCY; }
wait_for 10 peer_answers || fail "linkpeer did not serve HRD_RADIO_000|HRD_CAT"
kill -STOP "$peer"

start korvel "$korvel"
stat_count() { grep -c -- '-> STAT' "$work/ampsim.out"; }
some_stat() { (($(stat_count) > 0)); }
wait_for 30 some_stat || fail "Korvel did not poll the amplifier's status"
sleep "$seconds"

awk '$2 == "->" && $3 == "STAT" { if (n++) printf "%.3f\n", ($1 - last) / 1e6; last = $1 }' \
    "$work/ampsim.out" | sort -n >"$work/spacing"
intervals=$(wc -l <"$work/spacing")
((intervals >= 2)) || fail "too few status polls ($intervals intervals)"
awk -v m="$intervals" '{ d[NR] = $1 }
    END {
        med = m % 2 ? d[(m + 1) / 2] : (d[m / 2] + d[m / 2 + 1]) / 2
        for (i = 1; i <= m; i++) if (d[i] > 5.1) late++
        printf "status poll spacing with a hung peer: median %.2f s, largest %.2f s, %d of %d intervals over 5.1 s\n",
            med, d[m], late, m
    }' "$work/spacing"
