#!/usr/bin/env bash
# What the programs cost a station while nothing happens: the CPU share and resident memory of
# Korvel with its meter panel running and of Dovrel polling a radio once a second.
#
#   idle_cost.sh BIN_DIR [SECONDS]      (`make bench` runs it as build/bench-bin/idle_cost)
#
# ampsim stands in for the amplifier: it is switched on before Korvel opens its port, so the
# meter panel receives the amplifier's meter lines (four a second) all through the run. rigsim
# stands in for a Kenwood radio that Dovrel polls (mode 2: one poll a second). Both programs run
# offscreen, side by side, on a session bus and configuration folder of their own. After a
# settling time each is watched for SECONDS (default 60): CPU time from /proc/PID/stat (all
# threads, user and system) over the wall time, and VmRSS at the end. Every program started
# here is ended by its process id. Exit status 0 when both programs ran the whole time.
set -u

me=idle_cost
bin=${1:?usage: idle_cost.sh BIN_DIR [SECONDS]}
seconds=${2:-${IDLE_SECONDS:-60}}
settle=${IDLE_SETTLE:-12}
if ! [[ $seconds =~ ^[0-9]+$ && $seconds -ge 5 && $seconds -le 3600 ]]; then
    echo "$me: SECONDS must be 5 to 3600" >&2
    exit 2
fi

if [[ -z ${IDLE_COST_OWN_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || {
        echo "$me: dbus-run-session is needed (make setup installs it)" >&2
        exit 1
    }
    export IDLE_COST_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

for program in ampsim rigsim dovrel korvel linkpeer; do
    [[ -x $bin/$program ]] || {
        echo "$me: $bin/$program is not built (make build)" >&2
        exit 1
    }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/idle-cost.XXXXXX")
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
started=()
finish() {
    local pid
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    wait 2>/dev/null
    if [[ -n ${IDLE_KEEP:-} ]]; then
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

# wait_for TENTHS COMMAND...: until the command succeeds; false after TENTHS tenths of a second.
wait_for() {
    local i limit=$1
    shift
    for ((i = 0; i < limit; i++)); do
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
printf '[Ports]\n1=%s\n2=%s\n' "$work/amp" "$work/rig" >"$cfg/ports.ini"
printf '[CommPort_2]\nPort2=2\n[Mode]\nTRXComm=2\n' >"$cfg/Dovrel.ini"
# Korvel on its own (no frequency source), the meter panel shown as it is by default.
printf '[Settings]\nCOM-Port1=1\nMeter=True\nDovrelTRX=0\n' >"$cfg/store/Korvel.ini"

start ampsim "$bin/ampsim" --link "$work/amp" --warmup 1
wait_for 100 test -e "$work/amp" || fail "ampsim did not come up"
# The amplifier switched on and warmed up before Korvel opens the line.
printf 'AC ON\r\n' >"$work/amp"
start rigsim "$bin/rigsim" --radio kenwood --link "$work/rig" --set "freq a 14195000"
wait_for 100 grep -q "rigsim: ready" "$work/rigsim.out" || fail "rigsim did not come up"

start dovrel "$bin/dovrel"
dovrel_pid=$last_pid
start korvel "$bin/korvel"
korvel_pid=$last_pid
wait_for 200 grep -q -- "-> RM ON" "$work/ampsim.out" ||
    fail "Korvel's meter panel did not ask for meter lines (no RM ON at ampsim)"
dovrel_publishes() { [[ $(timeout 5 "$bin/linkpeer" request 'Dovrel|Talk' lbl6) == 14195 ]]; }
wait_for 200 dovrel_publishes || fail "Dovrel did not publish the radio's 14195 kHz as lbl6"
sleep "$settle"

# cpu_ticks PID: user and system time of all the process's threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kib() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status"; }

for pid in "$korvel_pid" "$dovrel_pid"; do
    kill -0 "$pid" 2>/dev/null || fail "a program ended before the run (see IDLE_KEEP=1)"
done
k0=$(cpu_ticks "$korvel_pid") d0=$(cpu_ticks "$dovrel_pid")
t0=$(date +%s%N)
sleep "$seconds"
k1=$(cpu_ticks "$korvel_pid") d1=$(cpu_ticks "$dovrel_pid")
t1=$(date +%s%N)
krss=$(rss_kib "$korvel_pid") drss=$(rss_kib "$dovrel_pid")
for pid in "$korvel_pid" "$dovrel_pid"; do
    kill -0 "$pid" 2>/dev/null || fail "a program ended during the run (see IDLE_KEEP=1)"
done

hz=$(getconf CLK_TCK)
report() {
    awk -v name="$1" -v ticks="$2" -v hz="$hz" -v ns="$((t1 - t0))" -v rss="$3" 'BEGIN {
        printf "%-44s CPU %5.2f %% of one core   resident %6.1f MiB\n",
            name, 100 * ticks / hz / (ns / 1e9), rss / 1024 }'
}
echo "$me: $seconds s after $settle s of settling, offscreen, against the simulators"
report "Korvel, meter panel receiving meter lines" $((k1 - k0)) "$krss"
report "Dovrel, polling a Kenwood radio once a second" $((d1 - d0)) "$drss"
