#!/usr/bin/env bash
# What a hostile serial server costs Korvel: its amplifier line mapped to a TCP port on the
# loopback that floods lines, floods bytes without a line end, or takes each connection and
# closes it at once (the port comes back and goes again for as long as it runs). For each, Korvel
# (offscreen, own session bus and configuration folder) runs SECONDS (default 30) after a short
# settling time; the CPU share over the run and the resident memory at its start and end show
# whether anything grows without bound.
#
#   hostile_line.sh BIN_DIR [SECONDS]     (`make bench` runs it as build/bench-bin/hostile_line)
#
# socat plays the server (make setup installs it). Every program started here is ended by its
# process id. Exit status 0 when Korvel ran through every case.
set -u

me=hostile_line
bin=${1:?usage: hostile_line.sh BIN_DIR [SECONDS]}
seconds=${2:-${HOSTILE_SECONDS:-30}}
settle=${HOSTILE_SETTLE:-5}
if ! [[ $seconds =~ ^[0-9]+$ && $seconds -ge 5 && $seconds -le 3600 ]]; then
    echo "$me: SECONDS must be 5 to 3600" >&2
    exit 2
fi
for tool in socat dbus-run-session; do
    command -v "$tool" >/dev/null || {
        echo "$me: $tool is needed (make setup installs it)" >&2
        exit 1
    }
done
[[ -x $bin/korvel ]] || {
    echo "$me: $bin/korvel is not built (make build)" >&2
    exit 1
}
if [[ -z ${HOSTILE_OWN_BUS:-} ]]; then
    export HOSTILE_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/hostile-line.XXXXXX")
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
started=()
finish() {
    local pid
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' TERM INT
fail() {
    echo "$me: $*" >&2
    exit 1
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kib() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)

# A free port on the loopback.
free_port() {
    local port
    for ((port = 41000 + RANDOM % 2000; ; port++)); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || {
            echo "$port"
            return
        }
    done
}

# run_case NAME SERVER-ADDRESS: socat serves each connection with SERVER-ADDRESS.
run_case() {
    local name=$1 server=$2 port server_pid korvel_pid k0 k1 r0 r1 t0 t1
    port=$(free_port)
    socat "TCP-LISTEN:$port,bind=127.0.0.1,reuseaddr,fork" "$server" 2>/dev/null &
    server_pid=$!
    started+=("$server_pid")
    rm -rf "$XDG_CONFIG_HOME"
    mkdir -p "$XDG_CONFIG_HOME/korvel/store"
    printf '[Ports]\n1=127.0.0.1:%s\n' "$port" >"$XDG_CONFIG_HOME/korvel/ports.ini"
    printf '[Settings]\nMeter=False\n' >"$XDG_CONFIG_HOME/korvel/store/Korvel.ini"
    "$bin/korvel" </dev/null >"$work/$name.out" 2>&1 &
    korvel_pid=$!
    started+=("$korvel_pid")
    sleep "$settle"
    kill -0 "$korvel_pid" 2>/dev/null || fail "Korvel ended while settling ($name)"
    k0=$(cpu_ticks "$korvel_pid") r0=$(rss_kib "$korvel_pid") t0=$(date +%s%N)
    sleep "$seconds"
    kill -0 "$korvel_pid" 2>/dev/null || fail "Korvel ended during the run ($name)"
    k1=$(cpu_ticks "$korvel_pid") r1=$(rss_kib "$korvel_pid") t1=$(date +%s%N)
    kill -TERM "$korvel_pid" "$server_pid" 2>/dev/null
    wait "$korvel_pid" "$server_pid" 2>/dev/null
    awk -v name="$name" -v ticks="$((k1 - k0))" -v hz="$hz" -v ns="$((t1 - t0))" -v r0="$r0" \
        -v r1="$r1" -v lines="$(grep -c . "$work/$name.out")" 'BEGIN {
        printf "%-38s CPU %5.1f %%   resident %6.1f -> %6.1f MiB   log lines %d\n",
            name, 100 * ticks / hz / (ns / 1e9), r0 / 1024, r1 / 1024, lines }'
}

echo "$me: Korvel's amplifier line on a hostile server, $seconds s each after $settle s"
run_case "lines as fast as the loopback takes" 'SYSTEM:yes STATE = OFF'
run_case "bytes without a line end" "SYSTEM:tr '\\\\0' X </dev/zero"
run_case "each connection closed at once" 'SYSTEM:true'
