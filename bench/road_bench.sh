#!/usr/bin/env bash
# The road from radio to amplifier, timed end to end with the real programs.
#
# rigsim (a Kenwood radio) answers Dovrel's poll; Dovrel publishes the transmit frequency as
# lbl6 of Dovrel|Talk; Korvel, following Dovrel, runs the go cycle (Execute "11", Dovrel sets
# lbl5 to 7) and writes "freq KHZ" to the amplifier (ampsim). The radio is tuned through
# rigsim's control socket to a new 10 kHz step every few seconds. rigsim, ampsim and a
# linkpeer advise client stamp their events on one clock (CLOCK_MONOTONIC, microseconds) and
# this script sets the stamps of each tuning side by side.
#
#   road_bench.sh BIN_DIR        (`make bench` runs it as build/bench-bin/road_bench)
#
# Environment: ROAD_TUNINGS (default 50, at most 72), ROAD_SPACING_MS (default 2400, at least
# 2100: the go cycle of one tuning ends before the next), ROAD_KEEP=1 keeps the work folder
# with every program's output, ROAD_KORVEL runs another program in Korvel's place,
# ROAD_LINES=ser2net puts both serial lines behind ser2net on the loopback (raw tcp
# accepters; Korvel's and Dovrel's ports map to 127.0.0.1:port) instead of the direct
# pseudo-terminals (ROAD_LINES=direct, the default).
#
# Everything runs on a session bus of its own with a private configuration folder; every wait
# is bounded, a watchdog ends the run at a fixed limit, and every program started here is
# ended by its process id. Exit status 0 when every tuning went the whole road, else 1.
set -u

me=road_bench
bin=${1:?usage: road_bench.sh BIN_DIR}
tunings=${ROAD_TUNINGS:-50}
spacing_ms=${ROAD_SPACING_MS:-2400}
if ! [[ $tunings =~ ^[0-9]+$ && $tunings -ge 1 && $tunings -le 72 ]]; then
    echo "$me: ROAD_TUNINGS must be 1 to 72" >&2
    exit 2
fi
if ! [[ $spacing_ms =~ ^[0-9]+$ && $spacing_ms -ge 2100 && $spacing_ms -le 10000 ]]; then
    echo "$me: ROAD_SPACING_MS must be 2100 to 10000" >&2
    exit 2
fi
lines=${ROAD_LINES:-direct}
if [[ $lines != direct && $lines != ser2net ]]; then
    echo "$me: ROAD_LINES must be direct or ser2net" >&2
    exit 2
fi
ser2net=$(command -v ser2net || echo /usr/sbin/ser2net)
if [[ $lines == ser2net && ! -x $ser2net ]]; then
    echo "$me: ser2net is needed for ROAD_LINES=ser2net (make setup installs it)" >&2
    exit 1
fi

if [[ -z ${ROAD_BENCH_OWN_BUS:-} ]]; then
    for tool in dbus-run-session busctl socat; do
        command -v "$tool" >/dev/null || {
            echo "$me: $tool is needed (make setup installs it)" >&2
            exit 1
        }
    done
    export ROAD_BENCH_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

korvel=${ROAD_KORVEL:-$bin/korvel}
for program in ampsim rigsim dovrel linkpeer; do
    [[ -x $bin/$program ]] || {
        echo "$me: $bin/$program is not built (make build)" >&2
        exit 1
    }
done
[[ -x $korvel ]] || {
    echo "$me: $korvel is not built (make build)" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/road-bench.XXXXXX")
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
limit_s=$((60 + tunings * spacing_ms / 1000 + 20))
started=()
names=()
failed=""

# --- ending: the watchdog, and every program ended by its id ---------------------------------

bus_owner_pid() {
    timeout 3 busctl --user call org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus GetConnectionUnixProcessID s "$1" 2>/dev/null | awk '{ print $2 }'
}

alive() { kill -0 "$1" 2>/dev/null; }

# all_ended PID...: none of them runs any more.
all_ended() {
    local pid
    for pid in "$@"; do alive "$pid" && return 1; done
    return 0
}

finish() {
    trap - EXIT TERM INT
    [[ -n ${watchdog:-} ]] && kill "$watchdog" 2>/dev/null
    # Korvel's own unload first (it asks Dovrel to close as well), then TERM for whatever is
    # left: the programs started here and a Dovrel that Korvel may have started; KILL last.
    if [[ -n ${korvel_pid:-} ]] && alive "$korvel_pid"; then
        timeout 5 "$bin/linkpeer" close Korvel >/dev/null 2>&1 &&
            wait_for 3 all_ended "$korvel_pid"
    fi
    # On failure, how each program stood (R running, S waiting, D in the kernel, T stopped,
    # Z ended): a program that hangs or was stopped shows here.
    if [[ -n $failed ]]; then
        local i states=""
        for ((i = 0; i < ${#started[@]}; i++)); do
            states+=" ${names[i]} $(awk '{ print $3 }' "/proc/${started[i]}/stat" 2>/dev/null || echo gone),"
        done
        echo "$me: the programs at the end:${states%,}" >&2
    fi
    local pids=("${started[@]}") dovrel_on_bus
    dovrel_on_bus=$(bus_owner_pid korvel.link.Dovrel)
    [[ -n $dovrel_on_bus ]] && pids+=("$dovrel_on_bus")
    kill -TERM "${pids[@]}" 2>/dev/null
    wait_for 3 all_ended "${pids[@]}" ||
        kill -KILL "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    if [[ -n $failed || -n ${ROAD_KEEP:-} ]]; then
        echo "$me: the programs' output is in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
trap 'failed=1; echo "$me: ended by the watchdog after $limit_s s" >&2; exit 1' TERM
trap 'failed=1; exit 1' INT

# The watchdog: a subshell that waits on a pipe nobody writes (no child process), then ends
# the run.
mkfifo "$work/never"
(
    exec 3<>"$work/never"
    read -r -t "$limit_s" -u 3
    kill -TERM $$
) &
watchdog=$!

fail() {
    failed=1
    echo "$me: $*" >&2
    exit 1
}

# wait_for SECONDS COMMAND...: until the command succeeds; false once SECONDS have passed
# (however long each try takes).
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    while ((SECONDS <= deadline)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

has() { grep -q -- "$2" "$1"; }

start() {
    local name=$1
    shift
    "$@" </dev/null >"$work/$name.out" 2>&1 &
    started+=($!)
    names+=("$name")
    last_pid=$!
}

# rig COMMAND...: control commands to rigsim, one an argument; prints the answers, one a line.
rig() { printf '%s\n' "$@" | timeout 5 socat -t 3 - "UNIX-CONNECT:$work/rig.sock"; }

# --- the station ------------------------------------------------------------------------------

cfg=$XDG_CONFIG_HOME/korvel
mkdir -p "$cfg/store"
printf '[Ports]\n1=%s\n2=%s\n' "$work/amp" "$work/rig" >"$cfg/ports.ini"
printf '[CommPort_2]\nPort2=2\n[Mode]\nTRXComm=2\n' >"$cfg/Dovrel.ini"
printf '[Settings]\nDovrelTRX=1\nCOM-Port1=1\n' >"$cfg/store/Korvel.ini"

start ampsim "$bin/ampsim" --link "$work/amp" --timestamps
wait_for 10 test -e "$work/amp" || fail "ampsim did not come up: $(cat "$work/ampsim.out")"
start rigsim "$bin/rigsim" --radio kenwood --no-pace --timestamps --link "$work/rig" \
    --control "$work/rig.sock" --set "freq a 14195000"
wait_for 10 has "$work/rigsim.out" "rigsim: ready" ||
    fail "rigsim did not come up: $(cat "$work/rigsim.out")"
if [[ $lines == ser2net ]]; then
    # listening PORT: something listens on 127.0.0.1:PORT (the kernel's table; no connect).
    listening() { grep -q "^ *[0-9]*: 0100007F:$(printf '%04X' "$1") 00000000:0000 0A" /proc/net/tcp; }
    for ((try = 0; try < 20; try++)); do
        amp_port=$((20000 + RANDOM % 30000))
        rig_port=$((amp_port + 1))
        listening "$amp_port" || listening "$rig_port" || break
    done
    {
        printf '%%YAML 1.1\n---\n'
        for line in "amp $amp_port" "rig $rig_port"; do
            read -r name port <<<"$line"
            printf 'connection: &%s\n    accepter: tcp,127.0.0.1,%s\n' "$name" "$port"
            printf '    connector: serialdev,%s,9600n81,local\n' "$work/$name"
            printf '    options:\n      kickolduser: true\n\n'
        done
    } >"$work/ser2net.yaml"
    start ser2net "$ser2net" -n -d -c "$work/ser2net.yaml"
    wait_for 10 eval 'listening "$amp_port" && listening "$rig_port"' ||
        fail "ser2net did not listen: $(cat "$work/ser2net.out")"
    printf '[Ports]\n1=127.0.0.1:%s\n2=127.0.0.1:%s\n' "$amp_port" "$rig_port" >"$cfg/ports.ini"
fi
start dovrel "$bin/dovrel"
dovrel_publishes() { [[ $(timeout 5 "$bin/linkpeer" request 'Dovrel|Talk' lbl6) == 14195 ]]; }
wait_for 20 dovrel_publishes || fail "Dovrel did not publish the radio's 14195 kHz as lbl6"
start advise "$bin/linkpeer" advise --timestamps 'Dovrel|Talk' lbl5 lbl6
wait_for 10 has "$work/advise.out" " lbl6=" || fail "linkpeer advise did not link to Dovrel"
start korvel "$korvel"
korvel_pid=$last_pid
wait_for 20 has "$work/ampsim.out" "-> ANTENNA = ON" ||
    fail "Korvel did not open the amplifier's port (no ANTENNA = ON at ampsim)"

# freq_seen KHZ: ampsim has received a "freq KHZ" line (the number read as a number).
freq_seen() { awk -v k="$1" '$2 == "->" && tolower($3) == "freq" && $4 + 0 == k { f = 1 } END { exit !f }' "$work/ampsim.out"; }
lbl6_seen() { awk -v k="$1" '$2 ~ /^lbl6=/ && substr($2, 6) + 0 == k { f = 1 } END { exit !f }' "$work/advise.out"; }
go_count() { grep -c ' lbl5=7$' "$work/advise.out"; }
last_go_is() { [[ $(grep ' lbl5=' "$work/advise.out" | tail -n 1 | cut -d' ' -f2) == "lbl5=$1" ]]; }

# Warm-up: Korvel takes the texts its links bring while they open as no change, so the road
# is proven by tuning the radio once, not counted, before the measured tunings.
warmed=""
for hz in 7153500 7163500 7173500; do
    khz=$((hz / 1000))
    gos=$(go_count)
    [[ $(rig "freq a $hz") == ok ]] || fail "rigsim refused the tuning to $hz Hz"
    if wait_for 8 freq_seen "$khz"; then
        warmed=1
        wait_for 5 last_go_is 5
        break
    fi
done
if [[ -z $warmed ]]; then
    published=no go=no
    lbl6_seen "$khz" && published=yes
    (($(go_count) > gos)) && go=yes
    fail "the road from radio to amplifier does not work: after tuning the radio to $hz Hz," \
        "Dovrel published lbl6=$(printf %05d "$khz"): $published;" \
        "Korvel ran the go cycle (lbl5=7): $go;" \
        "ampsim received \"freq $khz\": no. Korvel follows Dovrel when its frequency following" \
        "is built and DovrelTRX=1 is set in store/Korvel.ini."
fi

# --- the measured tunings ---------------------------------------------------------------------

# Tuning i: a band other than the previous tuning's, and in that band a 10 kHz step of its
# own, so every tuning changes Korvel's step and every frequency is met once in the logs.
bands=(1810 3500 7000 14000 18068 21000 24890 28000)
: >"$work/tunings"
for ((i = 0; i < tunings; i++)); do
    low=${bands[i % ${#bands[@]}]}
    round=$((i / ${#bands[@]}))
    hz=$(((low / 10 + 1 + round) * 10000 + 3500))
    echo "$hz" >>"$work/tunings"
done
spacing=$(printf '%d.%03d' $((spacing_ms / 1000)) $((spacing_ms % 1000)))
echo "$me: $tunings tunings, $spacing s apart (about $((tunings * spacing_ms / 1000 + 5)) s)" >&2
# Beside each tuning, the bytes rigsim has received from Dovrel so far: they show whether
# Dovrel kept polling when a tuning goes missing.
: >"$work/received"
while read -r hz; do
    answers=$(rig "freq a $hz" received)
    [[ ${answers%%$'\n'*} == ok ]] || fail "rigsim refused the tuning to $hz Hz"
    echo "${answers#*$'\n'}" >>"$work/received"
    sleep "$spacing"
done <"$work/tunings"
wait_for 5 freq_seen "$(($(tail -n 1 "$work/tunings") / 1000))"

# --- the figures ------------------------------------------------------------------------------

# Per tuning: the stamps of the four events (or -) in microseconds.
awk '
    FILENAME == ARGV[1] { n++; digits[n] = sprintf("%011d", $1); khz[n] = int($1 / 1000); next }
    FILENAME == ARGV[2] && $2 == "sent" { r++; rt[r] = $1; rk[r] = substr($3, 3, 11); next }
    FILENAME == ARGV[3] && $2 ~ /^lbl6=/ { s++; st[s] = $1; sv[s] = substr($2, 6) + 0; next }
    FILENAME == ARGV[3] && $2 == "lbl5=7" { g++; gt[g] = $1; next }
    FILENAME == ARGV[4] && $2 == "->" && tolower($3) == "freq" { a++; at[a] = $1; av[a] = $4 + 0; next }
    END {
        for (i = 1; i <= n; i++) {
            t0 = t1 = t2 = t3 = "-"
            for (j = 1; j <= r; j++) if (rk[j] == digits[i]) { t0 = rt[j]; break }
            for (j = 1; j <= s; j++) if (sv[j] == khz[i]) { t1 = st[j]; break }
            if (t1 != "-") for (j = 1; j <= g; j++) if (gt[j] + 0 >= t1 + 0) { t2 = gt[j]; break }
            for (j = 1; j <= a; j++) if (av[j] == khz[i]) { t3 = at[j]; break }
            print khz[i], t0, t1, t2, t3
        }
    }' "$work/tunings" "$work/rigsim.out" "$work/advise.out" "$work/ampsim.out" >"$work/events"

complete=$(awk '$2 != "-" && $3 != "-" && $4 != "-" && $5 != "-"' "$work/events" | wc -l)
awk '$2 != "-" && $3 != "-" && $4 != "-" && $5 != "-" {
        printf "%.0f %.0f %.0f %.0f\n", $5 - $2, $3 - $2, $4 - $3, $5 - $4 }' \
    "$work/events" >"$work/spans"

# figure COLUMN: "median p95" of that column of spans, in milliseconds (p95: nearest rank).
figure() {
    cut -d' ' -f"$1" "$work/spans" | sort -n | awk '
        { v[NR] = $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            k = int(0.95 * NR); if (k < 0.95 * NR) k++
            printf "%9.2f ms %9.2f ms", m / 1000, v[k] / 1000
        }'
}

echo
echo "The road from radio to amplifier ($lines lines): $tunings tunings, $complete went the" \
    "whole road"
if ((complete > 0)); then
    printf '%-48s %12s %12s\n' "" "median" "p95"
    printf '%-48s %s\n' "radio answer written -> first byte at ampsim" "$(figure 1)"
    printf '%-48s %s\n' "  Dovrel: answer -> lbl6 seen" "$(figure 2)"
    printf '%-48s %s\n' "  link hops: lbl6 seen -> lbl5=7 seen" "$(figure 3)"
    printf '%-48s %s\n' "  Korvel: lbl5=7 seen -> first byte at ampsim" "$(figure 4)"
    cat <<'EOF'

What the figures hold ("seen" is when a linkpeer advise client on the same bus got the item):
- The whole road starts when rigsim has written the IF answer with the new frequency (the
  poll's three answers leave together: rigsim runs with --no-pace) and ends when the first
  byte of Korvel's "freq KHZ" line arrives at ampsim. Left out: the wait for Dovrel's next
  poll (up to 1 s after a tuning) and the serial line's own time, which at 9600 baud adds
  39.6 ms for the IF answer (38 characters) and 68.8 ms for all three answers (66).
- Dovrel: the pseudo-terminal, Dovrel's read and parse, lbl6 published, and one bus hop to
  the observing linkpeer.
- Link hops: Korvel gets lbl6 (its hop runs beside the observer's), decides, sends Execute
  "11" to Dovrel (one hop), Dovrel sets lbl5, and lbl5 goes one hop to the observer.
- Korvel: Korvel gets lbl5=7 (beside the observer's hop), writes "freq KHZ", and the
  pseudo-terminal carries the first byte to ampsim.
- Each row's median and p95 are taken over the tunings on their own; the parts' medians do
  not add up to the whole road's.
EOF
fi
if ((complete < tunings)); then
    echo
    echo "Tunings that did not go the whole road (kHz, the stamps or - where not seen, and the"
    echo "bytes rigsim had received from Dovrel when it was tuned and when it was tuned next):"
    echo "  kHz  answer written  lbl6 seen  lbl5=7 seen  freq at ampsim  polled bytes"
    paste -d' ' "$work/events" "$work/received" <(tail -n +2 "$work/received"; echo -) |
        awk '$2 == "-" || $3 == "-" || $4 == "-" || $5 == "-" { print "  " $0 }'
    fail "$((tunings - complete)) of $tunings tunings did not reach the amplifier"
fi
