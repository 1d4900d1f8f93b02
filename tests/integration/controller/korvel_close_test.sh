#!/usr/bin/env bash
# The korvel program (offscreen) against ampsim, on the private session bus this test runs
# on: it opens port 1 and sends "ANTENNA = ON"; Close on its title's bus name runs its
# unload, which sends "EXT OFF" and stores the settings; then the program ends.
#   korvel_close_test.sh KORVEL AMPSIM WAIT_SH
set -uo pipefail
korvel=$1 ampsim=$2
# shellcheck source=../support/wait.sh
. "$3"
dir=$(mktemp -d)
ampsim_pid=""
korvel_pid=""
cleanup() {
  [[ -n "$korvel_pid" ]] && kill "$korvel_pid" 2>/dev/null
  [[ -n "$ampsim_pid" ]] && kill "$ampsim_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail_details() { echo "--- ampsim log"; cat "$dir/ampsim.log"; }

export XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel"
printf '[Ports]\n1=%s\n' "$dir/amp" > "$XDG_CONFIG_HOME/korvel/ports.ini"
"$ampsim" --link "$dir/amp" --log-raw > "$dir/ampsim.log" &
ampsim_pid=$!
wait_for "ampsim's link" test -e "$dir/amp"

"$korvel" > "$dir/korvel.log" 2>&1 &
korvel_pid=$!
wait_for "ANTENNA = ON" grep -q -- '-> ANTENNA = ON' "$dir/ampsim.log"
wait_for "Close on korvel.link.Korvel" \
  dbus-send --session --print-reply --dest=korvel.link.Korvel / korvel.App1.Close
wait_for "korvel to end" process_ended "$korvel_pid"
korvel_pid=""
grep -q -- '=> EXT OFF<CR><CR><LF>' "$dir/ampsim.log" || fail "no EXT OFF CR CR LF"
grep -q '^MainWidth=8900' "$XDG_CONFIG_HOME/korvel/store/Korvel.ini" || fail "geometry not stored"
echo PASS
