#!/usr/bin/env bash
# Where Dovrel's CPU goes while it polls an unchanging radio, counted in instructions (repeatable,
# unlike CPU time on a shared machine): rigsim on a pseudo-terminal paced at 9600 baud, Dovrel
# (offscreen) under valgrind's callgrind, counting only after start-up for SECONDS of polling.
#
#   dovrel_poll_profile.sh BIN_DIR MODE [RIGSIM_ARGS...]
#       e.g. bench/dovrel_poll_profile.sh build/bin 2 --radio kenwood
#            bench/dovrel_poll_profile.sh build/bin 6 --radio ic7000
#
# Prints the instructions per second in all, in painting and in the view binder's refreshes,
# and leaves the profile for callgrind_annotate. Not part of `make bench` (valgrind is not
# installed by scripts/setup). Environment: DOVREL_PROFILE_SECONDS (default 10),
# DOVREL_PROFILE_OUT (default ./dovrel-poll.callgrind). Every program started here is ended by
# its process id.
set -u

me=dovrel_poll_profile
bin=${1:?usage: dovrel_poll_profile.sh BIN_DIR MODE [RIGSIM_ARGS...]}
mode=${2:?usage: dovrel_poll_profile.sh BIN_DIR MODE [RIGSIM_ARGS...]}
shift 2
seconds=${DOVREL_PROFILE_SECONDS:-10}
out=${DOVREL_PROFILE_OUT:-$PWD/dovrel-poll.callgrind}
[[ $seconds =~ ^[0-9]+$ && $seconds -ge 1 && $seconds -le 600 ]] ||
    { echo "$me: DOVREL_PROFILE_SECONDS must be 1 to 600" >&2; exit 2; }
[[ $mode =~ ^[0-9]+$ ]] || { echo "$me: MODE is a number (TRXComm)" >&2; exit 2; }
if [[ -z ${DOVREL_PROFILE_OWN_BUS:-} ]]; then
    for tool in dbus-run-session valgrind callgrind_control callgrind_annotate; do
        command -v "$tool" >/dev/null || { echo "$me: $tool is needed" >&2; exit 1; }
    done
    export DOVREL_PROFILE_OWN_BUS=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$bin" "$mode" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/dovrel-profile.XXXXXX")
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel"
printf '[Ports]\n1=%s\n' "$work/rig" >"$XDG_CONFIG_HOME/korvel/ports.ini"
printf '[Mode]\nTRXComm=%s\n' "$mode" >"$XDG_CONFIG_HOME/korvel/Dovrel.ini"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$bin/rigsim" --link "$work/rig" --set "freq a 14195000" "$@" </dev/null >"$work/rigsim.out" 2>&1 &
pids+=($!)
for ((i = 0; i < 200; i++)); do grep -q "rigsim: ready" "$work/rigsim.out" && break; sleep 0.1; done
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" "$bin/dovrel" \
    >"$work/dovrel.out" 2>&1 &
dovrel=$!
pids+=("$dovrel")
sleep 12  # start-up under valgrind, and the first polls
callgrind_control -i on "$dovrel" >/dev/null 2>&1 || { echo "$me: Dovrel did not start" >&2; exit 1; }
sleep "$seconds"
callgrind_control -i off "$dovrel" >/dev/null 2>&1
kill "$dovrel"
wait "$dovrel" 2>/dev/null
pids=("${pids[@]:0:1}")

per_second() {
    callgrind_annotate --inclusive=yes "$out" 2>/dev/null | grep -m1 -E "$1" |
        awk -v s="$seconds" '{ gsub(",", "", $1); printf "%.0f", $1 / s }'
}
echo "Dovrel mode $mode, $seconds s of polling ($*): instructions a second"
printf '  in all        %12s\n' "$(per_second 'PROGRAM TOTALS')"
printf '  painting      %12s\n' "$(per_second 'QWidgetRepaintManager::paintAndFlush')"
printf '  view refresh  %12s\n' "$(per_second 'ViewBinder::refresh\(\) \[')"
echo "Profile: $out (callgrind_annotate --inclusive=yes $out)"
