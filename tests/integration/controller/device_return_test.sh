#!/usr/bin/env bash
# Serial devices that go away and come back under the same path, as a USB adapter reset by RF
# does: the amplifier simulator and the radio simulator end (their links vanish) and start
# again on the same links. Korvel reopens its port and greets the amplifier again; Dovrel
# reopens its port and polls the radio again, publishing the new radio's frequency.
#   device_return_test.sh KORVEL DOVREL AMPSIM RIGSIM LINKPEER WAIT_SH
set -uo pipefail
korvel=$1 dovrel=$2 ampsim=$3 rigsim=$4 linkpeer=$5
# shellcheck source=../support/wait.sh
. "$6"
dir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail_details() { for f in "$dir"/*.log; do echo "--- $f"; cat "$f"; done; }

export XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel/store"
printf '[Ports]\n1=%s\n2=%s\n' "$dir/amp" "$dir/rig" > "$XDG_CONFIG_HOME/korvel/ports.ini"
printf '[Mode]\nTRXComm=2\n[CommPort_2]\nPort2=2\n' > "$XDG_CONFIG_HOME/korvel/Dovrel.ini"
printf '[Settings]\nMeter=False\n' > "$XDG_CONFIG_HOME/korvel/store/Korvel.ini"

"$ampsim" --link "$dir/amp" > "$dir/ampsim1.log" &
amp1=$!
pids+=("$amp1")
"$rigsim" --radio kenwood --link "$dir/rig" --set "freq a 14195000" </dev/null > "$dir/rigsim1.log" 2>&1 &
rig1=$!
pids+=("$rig1")
wait_for "the simulators' links" test -e "$dir/amp" -a -e "$dir/rig"

"$korvel" > "$dir/korvel.log" 2>&1 &
pids+=($!)
"$dovrel" > "$dir/dovrel.log" 2>&1 &
pids+=($!)
wait_for "ANTENNA = ON" grep -q -- '-> ANTENNA = ON' "$dir/ampsim1.log"
wait_for "Dovrel to publish 14195" bash -c "[[ \$('$linkpeer' request 'Dovrel|Talk' lbl6) == 14195 ]]"

# Both devices go away ...
kill "$amp1" "$rig1"
wait_for "the links to vanish" bash -c "[[ ! -e '$dir/amp' && ! -e '$dir/rig' ]]"
wait_for "Korvel to notice" grep -q 'waiting for the device' "$dir/korvel.log"
# ... and come back under the same paths.
"$ampsim" --link "$dir/amp" > "$dir/ampsim2.log" &
pids+=($!)
"$rigsim" --radio kenwood --link "$dir/rig" --set "freq a 7050000" </dev/null > "$dir/rigsim2.log" 2>&1 &
pids+=($!)
wait_for "Korvel to greet the amplifier again" grep -q -- '-> ANTENNA = ON' "$dir/ampsim2.log"
wait_for "Dovrel to publish 07050" bash -c "[[ \$('$linkpeer' request 'Dovrel|Talk' lbl6) == 07050 ]]"
grep -q "device is back" "$dir/korvel.log" || fail "Korvel did not log the device's return"
echo PASS
