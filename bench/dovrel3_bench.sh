#!/usr/bin/env bash
# Dovrel3 on Hamlib, measured with the real programs: how long a frequency set with rigctl
# takes to reach the published item lbl6, and what Dovrel3 costs while it polls.
#
#   dovrel3_bench.sh BIN_DIR [TUNINGS] [SECONDS]
#
# rigctld runs Hamlib's dummy rig on loopback (a free port); Dovrel3 (offscreen) polls it as
# rig 1; a linkpeer client follows lbl6. TUNINGS times (default 20) rigctl sets a new
# frequency and the script notes when rigctl was started and when lbl6 arrived at the client
# (both on the wall clock, microseconds; rigctl's own start-up, a few milliseconds, counts); it prints the median and the extremes. Then it
# watches Dovrel3 for SECONDS (default 30) while it polls an answering rigctld, and as long
# again with rigctld stopped (Dovrel3 tries to reopen it on every poll): CPU time from
# /proc/PID/stat (all threads) over the wall time, and VmRSS at the start and end of each
# phase. Everything runs on a session bus and configuration folder of its own; every program
# started here is ended by its process id. Exit status 0 when every tuning arrived.
set -u

me=dovrel3_bench
bin=${1:?usage: dovrel3_bench.sh BIN_DIR [TUNINGS] [SECONDS]}
tunings=${2:-20}
seconds=${3:-30}
if ! [[ $tunings =~ ^[0-9]+$ && $tunings -ge 1 && $tunings -le 200 ]]; then
    echo "$me: TUNINGS must be 1 to 200" >&2
    exit 2
fi
if ! [[ $seconds =~ ^[0-9]+$ && $seconds -ge 5 && $seconds -le 3600 ]]; then
    echo "$me: SECONDS must be 5 to 3600" >&2
    exit 2
fi
if [[ -z ${DOVREL3_BENCH_OWN_BUS:-} ]]; then
    for tool in dbus-run-session rigctld rigctl; do
        command -v "$tool" >/dev/null || {
            echo "$me: $tool is needed (make setup installs it)" >&2
            exit 1
        }
    done
    export DOVREL3_BENCH_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
for program in dovrel3 linkpeer; do
    [[ -x $bin/$program ]] || {
        echo "$me: $bin/$program is not built (make build)" >&2
        exit 1
    }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/dovrel3-bench.XXXXXX")
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

now_us() { local t=${EPOCHREALTIME/./}; echo $((10#$t)); }
# until COMMAND succeeds, at most 30 s
bounded() {
    local i
    for ((i = 0; i < 300; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
rig() { rigctl -m 2 -r "127.0.0.1:$port" "$@"; }

rigctld_pid=
start_rigctld() {
    rigctld -m 1 -T 127.0.0.1 -t "$port" >>"$work/rigctld.out" 2>&1 &
    rigctld_pid=$!
    pids+=("$rigctld_pid")
}
port=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 40000))
    start_rigctld
    bounded rig f && kill -0 "$rigctld_pid" 2>/dev/null && break
    kill "$rigctld_pid" 2>/dev/null
    port=
done
[[ -n $port ]] || { echo "$me: rigctld found no free port" >&2; exit 1; }

mkdir -p "$XDG_CONFIG_HOME/korvel/store"
printf '[Rig1]\nModel=2\nPort=127.0.0.1:%s\n' "$port" >"$XDG_CONFIG_HOME/korvel/store/Dovrel.ini"
"$bin/dovrel3" >"$work/dovrel3.out" 2>&1 &
dovrel3=$!
pids+=("$dovrel3")
bounded "$bin/linkpeer" request "Dovrel|Talk" lbl6 || { echo "$me: Dovrel3 does not serve" >&2; exit 1; }

# Each line of the client, stamped when it arrives.
"$bin/linkpeer" advise "Dovrel|Talk" lbl6 2>/dev/null | while IFS= read -r line; do
    echo "$(now_us) $line"
done >"$work/advise.out" &
pids+=($!)
bounded grep -q "lbl6=145000" "$work/advise.out" || { echo "$me: no first reading" >&2; exit 1; }

latencies=()
missed=0
for ((i = 0; i < tunings; i++)); do
    khz=$((7000 + i * 13))
    hz=$((khz * 1000 + 370))
    item=$(printf 'lbl6=%05d' "$khz")
    sleep 0.$((RANDOM % 9 + 1))  # a tuning at any point of the poll period
    set_at=$(now_us)
    rig F "$hz" || { echo "$me: rigctl F $hz failed" >&2; exit 1; }
    if ! bounded grep -q " $item\$" "$work/advise.out"; then
        missed=$((missed + 1))
        continue
    fi
    arrived=$(grep " $item\$" "$work/advise.out" | head -1 | cut -d' ' -f1)
    latencies+=($(((arrived - set_at) / 1000)))
done
if ((${#latencies[@]} > 0)); then
    sorted=$(printf '%s\n' "${latencies[@]}" | sort -n)
    n=${#latencies[@]}
    median=$(echo "$sorted" | sed -n "$(((n + 1) / 2))p")
    echo "rigctl F started to lbl6 at the client: median ${median} ms over $n tunings" \
        "(least $(echo "$sorted" | head -1) ms, most $(echo "$sorted" | tail -1) ms)"
fi

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
watch_phase() {
    local what=$1 hz ticks0 ticks1 t0 t1 rss0 rss1
    hz=$(getconf CLK_TCK)
    ticks0=$(cpu_ticks "$dovrel3") t0=$(now_us) rss0=$(rss_kb "$dovrel3")
    sleep "$seconds"
    ticks1=$(cpu_ticks "$dovrel3") t1=$(now_us) rss1=$(rss_kb "$dovrel3")
    awk -v what="$what" -v dt=$((ticks1 - ticks0)) -v hz="$hz" -v us=$((t1 - t0)) \
        -v r0="$rss0" -v r1="$rss1" -v s="$seconds" 'BEGIN {
        printf "%s, %d s: CPU %.2f %% of one core, VmRSS %.1f MB at the start, %.1f MB at the end\n",
            what, s, 100 * dt / hz / (us / 1e6), r0 / 1024, r1 / 1024 }'
}
watch_phase "Dovrel3 polling rigctld"
kill "$rigctld_pid"
wait "$rigctld_pid" 2>/dev/null
watch_phase "Dovrel3 with rigctld stopped"
kill -0 "$dovrel3" 2>/dev/null || { echo "$me: Dovrel3 ended during the run" >&2; exit 1; }
if ((missed > 0)); then
    echo "$me: $missed tunings never reached lbl6" >&2
    exit 1
fi
