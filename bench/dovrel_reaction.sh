#!/usr/bin/env bash
# How soon Dovrel shows a change of the radio, and what one poll costs it, with the real
# programs: rigsim on a pseudo-terminal paced at 9600 baud, Dovrel (offscreen) on it, and a
# linkpeer client following lbl6 on a session bus of its own.
#
#   dovrel_reaction.sh BIN_DIR        (`make bench` runs it as build/bench-bin/dovrel_reaction)
#
# Four stations: Kenwood polled (mode 2), Kenwood with the radio's reports on, CI-V polled
# (mode 6, IC-7000 on a bus with echo) and CI-V with the radio's transceive frames. For each,
# the radio is tuned CHANGES times (default 30) at random moments (0.6 to 1.6 s apart, so at
# any point of the poll period); the reaction time runs from rigsim's change of its frequency
# to lbl6 with the new frequency at the client (both stamped on CLOCK_MONOTONIC). The serial
# line's own time is in it: an IF answer of 38 characters takes 39.6 ms at 9600 baud, a CI-V
# answer of 11 bytes 11.5 ms. Then Dovrel is left polling an unchanging radio for SECONDS
# (default 20): its CPU time (all threads, from /proc/PID/task/*/schedstat) over the polls
# sent in that time is the cost of one poll, view work included.
#
# Environment: DOVREL_BENCH_CHANGES (10 to 200), DOVREL_BENCH_SECONDS (5 to 600),
# DOVREL_BENCH_PACE=0 (rigsim writes each answer at once instead of a character a
# millisecond: the cost of a poll without the line's pacing; reactions then leave out the line's
# own time). Every
# program started here is ended by its process id. Exit status 0 when every change arrived.
set -u

me=dovrel_reaction
bin=${1:?usage: dovrel_reaction.sh BIN_DIR}
changes=${DOVREL_BENCH_CHANGES:-30}
seconds=${DOVREL_BENCH_SECONDS:-20}
pace=()
[[ ${DOVREL_BENCH_PACE:-1} == 0 ]] && pace=(--no-pace)
if ! [[ $changes =~ ^[0-9]+$ && $changes -ge 10 && $changes -le 200 ]]; then
    echo "$me: DOVREL_BENCH_CHANGES must be 10 to 200" >&2
    exit 2
fi
if ! [[ $seconds =~ ^[0-9]+$ && $seconds -ge 5 && $seconds -le 600 ]]; then
    echo "$me: DOVREL_BENCH_SECONDS must be 5 to 600" >&2
    exit 2
fi
if [[ -z ${DOVREL_BENCH_OWN_BUS:-} ]]; then
    for tool in dbus-run-session socat; do
        command -v "$tool" >/dev/null || {
            echo "$me: $tool is needed (make setup installs it)" >&2
            exit 1
        }
    done
    export DOVREL_BENCH_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
for program in rigsim dovrel linkpeer; do
    [[ -x $bin/$program ]] || {
        echo "$me: $bin/$program is not built (make build)" >&2
        exit 1
    }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/dovrel-reaction.XXXXXX")
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel"
printf '[Ports]\n1=%s\n' "$work/rig" >"$XDG_CONFIG_HOME/korvel/ports.ini"
pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    pids=()
}
missed_total=0
cleanup() {
    stop_all
    rm -rf "$work"
}
trap cleanup EXIT

# until COMMAND succeeds, at most 20 s
bounded() {
    local i
    for ((i = 0; i < 200; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
has() { grep -q -- "$2" "$1"; }
rig() { printf '%s\n' "$*" | timeout 5 socat -t 3 - "UNIX-CONNECT:$work/rig.sock"; }
cpu_ns() {
    local sum=0 task
    for task in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$task" && sum=$((sum + run))
    done
    echo "$sum"
}

# "median p95" of the numbers in FILE (microseconds), in milliseconds; p95 by nearest rank.
figure() {
    sort -n "$1" | awk '
        { v[NR] = $1 }
        END {
            if (NR == 0) { printf "%10s %10s", "-", "-"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            k = int(0.95 * NR); if (k < 0.95 * NR) k++
            printf "%7.1f ms %7.1f ms", m / 1000, v[k] / 1000
        }'
}

results=()
# station NAME MODE POLLS_PER_SECOND DIGITS [MODE_KEY=VALUE ...] -- RIGSIM_ARGS...
station() {
    local name=$1 mode=$2 rate=$3 digits=$4
    shift 4
    local ini=()
    while [[ $1 != -- ]]; do ini+=("$1"); shift; done
    shift
    rm -f "$work"/*.out
    printf '[Mode]\nTRXComm=%s\n' "$mode" >"$XDG_CONFIG_HOME/korvel/Dovrel.ini"
    local line
    for line in "${ini[@]}"; do printf '%s\n' "$line" >>"$XDG_CONFIG_HOME/korvel/Dovrel.ini"; done

    "$bin/rigsim" --link "$work/rig" --control "$work/rig.sock" --timestamps "${pace[@]}" \
        --set "freq a 14195000" "$@" </dev/null >"$work/rigsim.out" 2>&1 &
    pids+=($!)
    bounded has "$work/rigsim.out" "rigsim: ready" || { echo "$me: rigsim did not start" >&2; exit 1; }
    "$bin/dovrel" >"$work/dovrel.out" 2>&1 &
    local dovrel=$!
    pids+=("$dovrel")
    local first
    first=$(printf "%0${digits}d" 14195)
    bounded sh -c "[ \"\$('$bin/linkpeer' request 'Dovrel|Talk' lbl6)\" = $first ]" ||
        { echo "$me: $name: Dovrel did not publish 14195 kHz" >&2; exit 1; }
    "$bin/linkpeer" advise --timestamps 'Dovrel|Talk' lbl6 >"$work/advise.out" 2>&1 &
    pids+=($!)
    bounded has "$work/advise.out" " lbl6=" || { echo "$me: $name: no advise link" >&2; exit 1; }

    local i khz missed=0
    : >"$work/reactions"
    for ((i = 0; i < changes; i++)); do
        sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.6 + r / 32768 }')"
        khz=$((7000 + (i % 2) * 7000 + i * 11))
        [[ $(rig freq a $((khz * 1000))) == ok ]] || { echo "$me: rigsim refused" >&2; exit 1; }
        if ! bounded awk -v k="$khz" '$2 ~ /^lbl6=/ && substr($2, 6) + 0 == k { f = 1 } END { exit !f }' \
            "$work/advise.out"; then
            missed=$((missed + 1))
            continue
        fi
        awk -v k="$khz" -v hz=$((khz * 1000)) '
            FILENAME == ARGV[1] && $2 == "changed" && $5 == hz { t0 = $1 }
            FILENAME == ARGV[2] && $2 ~ /^lbl6=/ && substr($2, 6) + 0 == k && !t1 { t1 = $1 }
            END { if (t0 && t1) print t1 - t0 }' "$work/rigsim.out" "$work/advise.out" \
            >>"$work/reactions"
    done

    local cpu0 cpu1
    cpu0=$(cpu_ns "$dovrel")
    sleep "$seconds"
    cpu1=$(cpu_ns "$dovrel")
    kill -0 "$dovrel" 2>/dev/null || { echo "$me: $name: Dovrel ended during the run" >&2; exit 1; }
    local per_poll
    per_poll=$(awk -v ns=$((cpu1 - cpu0)) -v n=$((seconds * rate)) 'BEGIN { printf "%6.2f ms", ns / n / 1e6 }')
    results+=("$(printf '%-34s %s %s  %s' "$name" "$(figure "$work/reactions")" "$per_poll" \
        "$((changes - missed))/$changes")")
    missed_total=$((missed_total + missed))
    stop_all
}

# Dovrel without a mode: what it costs with nothing on its port (timers, the key watcher).
idle_cost() {
    printf '[Mode]\nTRXComm=0\n' >"$XDG_CONFIG_HOME/korvel/Dovrel.ini"
    "$bin/dovrel" >"$work/dovrel.out" 2>&1 &
    local dovrel=$!
    pids+=("$dovrel")
    bounded "$bin/linkpeer" request 'Dovrel|Talk' lbl6 || { echo "$me: Dovrel did not start" >&2; exit 1; }
    local cpu0 cpu1
    cpu0=$(cpu_ns "$dovrel")
    sleep "$seconds"
    cpu1=$(cpu_ns "$dovrel")
    idle=$(awk -v ns=$((cpu1 - cpu0)) -v s="$seconds" 'BEGIN { printf "%.2f ms", ns / s / 1e6 }')
    stop_all
}

echo "$me: 4 stations, $changes changes each and $seconds s of polling (about $((4 * (changes + seconds + 5) + seconds)) s)" >&2
idle_cost
station "Kenwood polled (mode 2)" 2 1 5 -- --radio kenwood
station "Kenwood with reports" 2 1 5 RadioReports=1 -- --radio kenwood
station "CI-V polled (mode 6)" 6 5 6 -- --radio ic7000
station "CI-V transceive (mode 6)" 6 5 6 -- --radio ic7000 --transceive

echo
line="9600 baud line"
((${#pace[@]})) && line="answers written at once"
echo "Dovrel: the radio's change -> lbl6 at a link client ($line, $changes changes at random moments)"
printf '%-34s %10s %10s %9s  %s\n' "" "median" "p95" "CPU/poll" "arrived"
printf '%s\n' "${results[@]}"
if ((${#pace[@]})); then
    echo
    echo "Answers written at once: the line's own time is not in the reactions."
else
    echo
    echo "The line's own time is in each reaction: 39.6 ms for a Kenwood IF answer, 11.5 ms for a"
    echo "CI-V answer or transceive frame (the echo of the request goes first on a bus that echoes)."
fi
cat <<'NOTE'
Polled
stations add the wait for the next poll (Kenwood 1 s, CI-V 200 ms). CPU/poll: Dovrel's CPU
time over the polls it sent while the radio stood still (one text poll a second, five CI-V
requests a second); its cost without a mode is in it, shown below for each second.
NOTE
echo "Dovrel without a mode (timers, key watcher): $idle of CPU a second"
if ((missed_total > 0)); then
    echo "$me: $missed_total changes never reached lbl6" >&2
    exit 1
fi
