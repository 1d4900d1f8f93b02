#!/usr/bin/env bash
# The station left running: does any program's memory grow while Korvel follows the radio?
#
#   soak.sh BIN_DIR [MINUTES]        (`make soak MINUTES=30` runs it as build/soak)
#
# ampsim is the amplifier, rigsim a Kenwood radio; Korvel (source "Dovrel TRX auto Tune")
# starts the Dovrel beside it, which polls rigsim once a second, and follows it. The radio is
# tuned to another 10 kHz step every SOAK_TUNING_MS (default 2000) through rigsim's control
# socket, so every tuning runs the whole road to the amplifier. Every SOAK_SAMPLE_S (default
# 10) seconds the resident memory (VmRSS) of each program is written down; at the end the
# script prints, for each program, its memory at the start and end of the measured stretch
# and the least-squares slope in KiB a minute over the samples after the first SOAK_SETTLE_MIN
# minutes (default 3: start-up, the first layouts and the first allocations of each road).
#
# Everything runs on a session bus of its own with a private configuration folder, and every
# program started here is ended by its process id. SOAK_KEEP=1 keeps the work folder with the
# samples (samples.tsv: seconds, then KiB per program) and every program's output;
# SOAK_WRAP runs Korvel under a tool (SOAK_WRAP="heaptrack -o /tmp/korvel" shows what it
# allocates; the figures are then the tool's). Exit status
# 0 when every program ran the whole time and the amplifier kept receiving "freq" lines.
set -u

me=soak
bin=${1:?usage: soak.sh BIN_DIR [MINUTES]}
minutes=${2:-${SOAK_MINUTES:-30}}
settle_min=${SOAK_SETTLE_MIN:-3}
sample_s=${SOAK_SAMPLE_S:-10}
tuning_ms=${SOAK_TUNING_MS:-2000}
if ! [[ $minutes =~ ^[0-9]+$ && $minutes -ge 2 && $minutes -le 1440 ]]; then
    echo "$me: MINUTES must be 2 to 1440" >&2
    exit 2
fi
if ! [[ $settle_min =~ ^[0-9]+$ && $settle_min -lt $minutes ]]; then
    echo "$me: SOAK_SETTLE_MIN must be a whole number of minutes below MINUTES" >&2
    exit 2
fi
if ! [[ $sample_s =~ ^[0-9]+$ && $sample_s -ge 1 && $tuning_ms =~ ^[0-9]+$ && $tuning_ms -ge 500 ]]; then
    echo "$me: SOAK_SAMPLE_S must be at least 1 and SOAK_TUNING_MS at least 500" >&2
    exit 2
fi

if [[ -z ${SOAK_OWN_BUS:-} ]]; then
    for tool in dbus-run-session dbus-send socat; do
        command -v "$tool" >/dev/null || {
            echo "$me: $tool is needed (make setup installs it)" >&2
            exit 1
        }
    done
    export SOAK_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

for program in ampsim rigsim dovrel korvel linkpeer; do
    [[ -x $bin/$program ]] || {
        echo "$me: $bin/$program is not built (make build)" >&2
        exit 1
    }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/soak.XXXXXX")
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
started=()
failed=""

alive() { kill -0 "$1" 2>/dev/null; }
bus_owner_pid() {
    timeout 3 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null |
        awk '$1 == "uint32" { print $2 }'
}

finish() {
    trap - EXIT TERM INT
    [[ -n ${tuner:-} ]] && kill "$tuner" 2>/dev/null
    if [[ -n ${korvel_pid:-} ]] && alive "$korvel_pid"; then
        timeout 5 "$bin/linkpeer" close Korvel >/dev/null 2>&1
        sleep 2
    fi
    local pids=("${started[@]}")
    [[ -n ${dovrel_pid:-} ]] && pids+=("$dovrel_pid")
    kill -TERM "${pids[@]}" 2>/dev/null
    sleep 1
    kill -KILL "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    if [[ -n $failed || -n ${SOAK_KEEP:-} ]]; then
        echo "$me: the samples and the programs' output are in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
trap 'failed=1; exit 1' TERM INT

fail() {
    failed=1
    echo "$me: $*" >&2
    exit 1
}

# wait_for SECONDS COMMAND...: until the command succeeds; false once SECONDS have passed.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    while ((SECONDS <= deadline)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.2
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

rig() { printf '%s\n' "$@" | timeout 5 socat -t 3 - "UNIX-CONNECT:$work/rig.sock"; }
rss_kib() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status" 2>/dev/null; }
freq_lines() { grep -ci -- '-> freq ' "$work/ampsim.out"; }

# --- the station ------------------------------------------------------------------------------

cfg=$XDG_CONFIG_HOME/korvel
mkdir -p "$cfg/store"
printf '[Ports]\n1=%s\n2=%s\n' "$work/amp" "$work/rig" >"$cfg/ports.ini"
printf '[CommPort_2]\nPort2=2\n[Mode]\nTRXComm=2\n' >"$cfg/Dovrel.ini"
printf '[Settings]\nDovrelTRX=1\nCOM-Port1=1\n' >"$cfg/store/Korvel.ini"

start ampsim "$bin/ampsim" --link "$work/amp"
ampsim_pid=$last_pid
wait_for 10 test -e "$work/amp" || fail "ampsim did not come up"
start rigsim "$bin/rigsim" --radio kenwood --link "$work/rig" --control "$work/rig.sock" \
    --set "freq a 14195000"
rigsim_pid=$last_pid
wait_for 10 grep -q "rigsim: ready" "$work/rigsim.out" || fail "rigsim did not come up"
# Korvel starts Dovrel from its own folder, as at a station; under a tool, Dovrel is started
# here first so that it does not run under the tool as well.
if [[ -n ${SOAK_WRAP:-} ]]; then
    start dovrel "$bin/dovrel"
    dovrel_on_bus() { [[ -n $(bus_owner_pid korvel.link.Dovrel) ]]; }
    wait_for 30 dovrel_on_bus || fail "Dovrel did not come up"
fi
PATH=$bin:$PATH start korvel ${SOAK_WRAP:-} "$bin/korvel"
korvel_pid=$last_pid
dovrel_on_bus() { [[ -n $(bus_owner_pid korvel.link.Dovrel) ]]; }
wait_for 30 dovrel_on_bus || fail "Korvel did not start Dovrel"
dovrel_pid=$(bus_owner_pid korvel.link.Dovrel)
some_freq() { (($(freq_lines) > 0)); }
wait_for 30 some_freq || fail "Korvel did not follow Dovrel (no \"freq\" line at ampsim)"

# The tuner: a new 10 kHz step on every tuning, walking through the bands so that the
# amplifier changes band and segment as at a station.
(
    bands=(1810 3500 7000 10100 14000 18068 21000 24890 28000)
    i=0
    sleep_s=$(printf '%d.%03d' $((tuning_ms / 1000)) $((tuning_ms % 1000)))
    while :; do
        low=${bands[i % ${#bands[@]}]}
        hz=$(((low / 10 + 1 + (i / ${#bands[@]}) % 9) * 10000 + 3500))
        rig "freq a $hz" >/dev/null
        i=$((i + 1))
        sleep "$sleep_s"
    done
) &
tuner=$!

names=(korvel dovrel ampsim rigsim)
pids=("$korvel_pid" "$dovrel_pid" "$ampsim_pid" "$rigsim_pid")
echo "$me: $minutes min, a tuning every $tuning_ms ms, memory every $sample_s s; slopes after" \
    "the first $settle_min min" >&2
printf 'seconds\t%s\n' "$(
    IFS=$'\t'
    echo "${names[*]}"
)" >"$work/samples.tsv"
t0=$SECONDS
end=$((t0 + minutes * 60))
freq_at_settle=""
while ((SECONDS < end)); do
    row=$((SECONDS - t0))
    for ((k = 0; k < ${#pids[@]}; k++)); do
        alive "${pids[k]}" || fail "${names[k]} ended during the soak (after $row s)"
        row+=$'\t'$(rss_kib "${pids[k]}")
    done
    echo "$row" >>"$work/samples.tsv"
    if [[ -z $freq_at_settle ]] && ((SECONDS - t0 >= settle_min * 60)); then
        freq_at_settle=$(freq_lines)
    fi
    sleep "$sample_s"
done
freq_end=$(freq_lines)
((freq_end > ${freq_at_settle:-0})) ||
    fail "the amplifier received no \"freq\" line after the first $settle_min min: the road is broken"

echo
echo "Memory of the station's programs over $minutes min (Korvel following Dovrel, a tuning every" \
    "$tuning_ms ms; $((freq_end - ${freq_at_settle:-0})) \"freq\" lines reached the amplifier" \
    "after the first $settle_min min)"
printf '%-8s %12s %12s %16s\n' program "at $settle_min min" "at end" "slope"
awk -F'\t' -v settle=$((settle_min * 60)) '
    NR == 1 { for (k = 2; k <= NF; k++) name[k] = $k; cols = NF; next }
    $1 >= settle {
        n++
        for (k = 2; k <= cols; k++) {
            if (n == 1) first[k] = $k
            last[k] = $k
            sx[k] += $1; sy[k] += $k; sxx[k] += $1 * $1; sxy[k] += $1 * $k
        }
    }
    END {
        for (k = 2; k <= cols; k++) {
            d = n * sxx[k] - sx[k] * sx[k]
            slope = d > 0 ? (n * sxy[k] - sx[k] * sy[k]) / d * 60 : 0
            printf "%-8s %8.1f MiB %8.1f MiB %9.1f KiB/min\n", name[k], first[k] / 1024,
                last[k] / 1024, slope
        }
    }' "$work/samples.tsv"
