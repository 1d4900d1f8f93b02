#!/usr/bin/env bash
# The korvel program (offscreen) against ampsim, on the private session bus this test runs
# on: it opens port 1 and sends "ANTENNA = ON"; Close on its title's bus name runs its
# unload, which sends "EXT OFF" and stores the settings; then the program ends.
#   korvel_close_test.sh KORVEL AMPSIM
set -uo pipefail
korvel=$1 ampsim=$2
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
fail() { echo "FAIL: $*"; echo "--- ampsim log"; cat "$dir/ampsim.log"; exit 1; }
wait_for() {  # wait_for SECONDS COMMAND...
  local bound=$(( $1 * 10 )); shift
  for _ in $(seq "$bound"); do "$@" && return 0; sleep 0.1; done
  return 1
}

export XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel"
printf '[Ports]\n1=%s\n' "$dir/amp" > "$XDG_CONFIG_HOME/korvel/ports.ini"
"$ampsim" --link "$dir/amp" --log-raw > "$dir/ampsim.log" &
ampsim_pid=$!
wait_for 10 test -e "$dir/amp" || fail "ampsim made no link"

"$korvel" > "$dir/korvel.log" 2>&1 &
korvel_pid=$!
wait_for 30 grep -q -- '-> ANTENNA = ON' "$dir/ampsim.log" || fail "no ANTENNA = ON"
wait_for 10 dbus-send --session --print-reply --dest=korvel.link.Korvel / korvel.App1.Close \
  >/dev/null || fail "Close on korvel.link.Korvel failed"
wait_for 30 bash -c "! kill -0 $korvel_pid 2>/dev/null" || fail "korvel did not end"
korvel_pid=""
grep -q -- '=> EXT OFF<CR><CR><LF>' "$dir/ampsim.log" || fail "no EXT OFF CR CR LF"
grep -q '^MainWidth=8900' "$XDG_CONFIG_HOME/korvel/store/Korvel.ini" || fail "geometry not stored"
echo PASS
