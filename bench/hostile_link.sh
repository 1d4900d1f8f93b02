#!/usr/bin/env bash
# What a link peer with no manners costs Korvel: the outside program it follows (CI-V
# Commander, played by hostile_peer) sends megabyte texts, then floods its transmit frequency.
#
#   hostile_link.sh BIN_DIR BENCH_DIR    (`make bench` runs it as build/bench-bin/hostile_link)
#
# ampsim is the amplifier (switched on). Printed: Korvel's resident memory before and after
# five texts of HOSTILE_BYTES (default 10000000) on XmitFreq, and its peak; then for 50,000
# changes of XmitFreq in 5 s, the "freq" lines ampsim received during the flood and in the
# 10 s after it, the last frequency sent (the flood's last is 8999) and any "freq" line that
# is no usable frequency; then Dovrel's CPU share in the TRX Manager mode while a Marrowby
# (hostile_peer again) floods 10,000 changes a second. HOSTILE_KORVEL runs another korvel (an
# older build, for a before-and-after figure). Everything runs on a session bus of its own
# with a private configuration folder, and every program started here is ended by its process
# id. Exit status 0 when no unusable or stale frequency reached the amplifier and both
# programs ran to the end.
set -u

me=hostile_link
bin=${1:?usage: hostile_link.sh BIN_DIR BENCH_DIR}
bench=${2:?usage: hostile_link.sh BIN_DIR BENCH_DIR}
bytes=${HOSTILE_BYTES:-10000000}
if ! [[ $bytes =~ ^[0-9]+$ && $bytes -ge 1 && $bytes -le 100000000 ]]; then
    echo "$me: HOSTILE_BYTES must be 1 to 100000000" >&2
    exit 2
fi
if [[ -z ${HOSTILE_OWN_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || {
        echo "$me: dbus-run-session is needed (make setup installs it)" >&2
        exit 1
    }
    export HOSTILE_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
korvel=${HOSTILE_KORVEL:-$bin/korvel}
for program in "$bin/ampsim" "$bench/hostile_peer" "$korvel"; do
    [[ -x $program ]] || {
        echo "$me: $program is not built (make build)" >&2
        exit 1
    }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/hostile-link.XXXXXX")
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state QT_QPA_PLATFORM=offscreen
started=()
finish() {
    local pid
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    wait 2>/dev/null
    if [[ -n ${HOSTILE_KEEP:-} ]]; then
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

cfg=$XDG_CONFIG_HOME/korvel
mkdir -p "$cfg/store"
printf '[Ports]\n1=%s\n' "$work/amp" >"$cfg/ports.ini"
printf '[Settings]\nCOM-Port1=1\nLabCommAap=1\nDovrelTRX=0\nMeter=False\n' \
    >"$cfg/store/Korvel.ini"

"$bin/ampsim" --link "$work/amp" --warmup 1 </dev/null >"$work/ampsim.out" 2>&1 &
started+=($!)
wait_for 10 test -e "$work/amp" || fail "ampsim did not come up"
printf 'AC ON\r\n' >"$work/amp"

mkfifo "$work/peer.in"
exec 3<>"$work/peer.in"
"$bench/hostile_peer" 'CI-V Commander|DDEServer' XmitFreq=14195.0 <&3 >"$work/peer.out" 2>&1 &
started+=($!)
wait_for 10 grep -q serving "$work/peer.out" || fail "hostile_peer did not serve"

"$korvel" </dev/null >"$work/korvel.out" 2>&1 &
started+=($!)
korvel_pid=$!
freq_lines() { grep -c -- '-> freq' "$work/ampsim.out"; }
sent() { grep -q -- "-> freq $1\$" "$work/ampsim.out"; }
wait_for 30 sent 14195 || fail "Korvel did not forward the first frequency"

status() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$korvel_pid/status"; }
peer_done() { (($(grep -c -e '^done' "$work/peer.out") >= $1)); }
commands=0
command() {
    echo "$*" >&3
    commands=$((commands + 1))
    wait_for 60 peer_done "$commands" || fail "hostile_peer did not send '$*'"
}

before=$(status VmRSS)
for _ in 1 2 3 4 5; do
    command big XmitFreq "$bytes"
    sleep 2
done
after=$(status VmRSS)
echo "Korvel's resident memory: $before kB before, $after kB after five texts of $bytes bytes (peak $(status VmHWM) kB)"
command set XmitFreq 21300
wait_for 10 sent 21300 || fail "Korvel did not forward 21300 after the texts"

start_lines=$(freq_lines)
command flood XmitFreq 50000 10000
sleep 2
flood_lines=$(($(freq_lines) - start_lines))
sleep 10
after_lines=$(($(freq_lines) - start_lines - flood_lines))
last=$(awk '$1 == "->" && $2 == "freq" { v = $3 } END { print v }' "$work/ampsim.out")
stale=$(sed -n "$((start_lines + flood_lines + 1)),\$p" <(grep -- '-> freq' "$work/ampsim.out") |
    grep -vc -- "-> freq 8999\$")
unusable=$(grep -- '-> freq' "$work/ampsim.out" |
    awk '{ if ($3 !~ /^[0-9]+$/ || $3 + 0 < 1001 || $3 + 0 > 30000) n++ } END { print n + 0 }')
echo "50,000 XmitFreq changes in 5 s: $flood_lines \"freq\" lines during the flood (and 2 s), $after_lines in the 10 s after ($stale not the last frequency); last sent $last; $unusable unusable \"freq\" lines in all"
kill -0 "$korvel_pid" 2>/dev/null || fail "Korvel ended"
[[ $last == 8999 && $stale == 0 && $unusable == 0 ]] || fail "a stale or unusable frequency reached the amplifier"

# Dovrel in the TRX Manager mode only requests Marrowby's items once a second: a Marrowby
# that floods its changes must cost it nothing.
printf '[Mode]\nTRXComm=3\n' >"$cfg/Dovrel.ini"
mkfifo "$work/marrowby.in"
exec 4<>"$work/marrowby.in"
"$bench/hostile_peer" 'Marrowby|LinkedFreq' SelectorA=0 SelectorB=0 FlagC=0 Frequency1=14.195 \
    Frequency2=7.05 <&4 >"$work/marrowby.out" 2>&1 &
started+=($!)
wait_for 10 grep -q serving "$work/marrowby.out" || fail "hostile_peer did not serve Marrowby"
"$bin/dovrel" </dev/null >"$work/dovrel.out" 2>&1 &
started+=($!)
dovrel_pid=$!
dovrel_follows() { [[ $(timeout 3 "$bin/linkpeer" request 'Dovrel|Talk' lbl6) == 14195 ]]; }
wait_for 20 dovrel_follows || fail "Dovrel did not read Marrowby's frequency"
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks=$(getconf CLK_TCK)
cpu_before=$(cpu "$dovrel_pid") wall_before=$(date +%s%N)
echo "flood Frequency1 50000 10000" >&4
wait_for 30 grep -q flooded "$work/marrowby.out" || fail "hostile_peer did not flood"
cpu_after=$(cpu "$dovrel_pid") wall_after=$(date +%s%N)
awk -v c=$((cpu_after - cpu_before)) -v t="$ticks" -v w=$((wall_after - wall_before)) \
    'BEGIN { printf "Dovrel (TRX Manager) while Marrowby sends 10,000 changes a second: CPU %.2f %% of one core\n", 100 * c / t / (w / 1e9) }'
kill -0 "$dovrel_pid" 2>/dev/null || fail "Dovrel ended"
