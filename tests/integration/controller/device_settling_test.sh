#!/usr/bin/env bash
# Devices that come back slowly or wrongly: after the adapters went away, their paths first show
# a character device without a driver (a node udev has made before the driver is bound), then
# /dev/null, and only then the real adapters. Korvel and Dovrel say each refusal once, keep
# trying, and reach the amplifier and the radio once they are there. Making a device node needs
# root: without it the test is skipped.
#   device_settling_test.sh KORVEL DOVREL AMPSIM RIGSIM LINKPEER WAIT_SH
set -uo pipefail
korvel=$1 dovrel=$2 ampsim=$3 rigsim=$4 linkpeer=$5
# shellcheck source=../support/wait.sh
. "$6"
if [[ $(id -u) != 0 ]]; then
  echo "SKIP: making a device node needs root"
  exit 0
fi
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

kill "$amp1" "$rig1"
wait_for "the links to vanish" bash -c "[[ ! -e '$dir/amp' && ! -e '$dir/rig' ]]"
wait_for "Korvel to notice" grep -q 'waiting for the device to return' "$dir/korvel.log"
wait_for "Dovrel to notice" grep -q 'waiting for the device to return' "$dir/dovrel.log"

# A node without a driver: every open fails (ENXIO). 240 is a major number for local use.
mknod "$dir/amp" c 240 0
chmod 666 "$dir/amp"
wait_for "Korvel to try the driverless node" grep -q "$dir/amp.*still waiting" "$dir/korvel.log"
# /dev/null: a character device anyone may open, but no serial line.
ln -s /dev/null "$dir/rig"
wait_for "Dovrel to try /dev/null" grep -q "$dir/rig.*still waiting" "$dir/dovrel.log"
rm "$dir/amp"
ln -s /dev/zero "$dir/amp"
wait_for "Korvel to try /dev/zero" grep -q "$dir/amp.*Inappropriate ioctl.*still waiting" "$dir/korvel.log"
rm "$dir/amp" "$dir/rig"

"$ampsim" --link "$dir/amp" > "$dir/ampsim2.log" &
pids+=($!)
"$rigsim" --radio kenwood --link "$dir/rig" --set "freq a 7050000" </dev/null > "$dir/rigsim2.log" 2>&1 &
pids+=($!)
wait_for "Korvel to greet the amplifier" grep -q -- '-> ANTENNA = ON' "$dir/ampsim2.log"
wait_for "Dovrel to publish 07050" bash -c "[[ \$('$linkpeer' request 'Dovrel|Talk' lbl6) == 07050 ]]"
# Each cause was said once, not once a try.
refusals=$(grep -c "$dir/amp.*still waiting" "$dir/korvel.log")
(( refusals <= 3 )) || fail "Korvel said the refusals $refusals times"
echo PASS
