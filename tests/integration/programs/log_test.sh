#!/usr/bin/env bash
# Korvel with --log-level debug against ampsim (offscreen, on this test's session bus): its
# log under XDG_STATE_HOME holds, with times, the greeting it sent to the amplifier and the
# amplifier's answer; at the default level the traffic stays out of the log.
#   log_test.sh KORVEL AMPSIM WAIT_SH
set -uo pipefail
korvel=$1 ampsim=$2
# shellcheck source=../support/wait.sh
. "$3"
dir=$(mktemp -d)
ampsim_pid="" korvel_pid=""
cleanup() {
  [[ -n "$korvel_pid" ]] && kill "$korvel_pid" 2>/dev/null
  [[ -n "$ampsim_pid" ]] && kill "$ampsim_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
log=$dir/state/korvel/korvel.log
fail_details() {
  echo "--- korvel.log"; cat "$log"; echo "--- stderr"; cat "$dir/stderr"
  echo "--- ampsim"; cat "$dir/ampsim.log"
}

export XDG_CONFIG_HOME=$dir/config XDG_STATE_HOME=$dir/state QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel/store"
printf '[Ports]\n1=%s\n' "$dir/amp" > "$XDG_CONFIG_HOME/korvel/ports.ini"
printf '[Settings]\nMeter=False\n' > "$XDG_CONFIG_HOME/korvel/store/Korvel.ini"
"$ampsim" --link "$dir/amp" --no-pacing > "$dir/ampsim.log" &
ampsim_pid=$!
wait_for "ampsim's link" test -e "$dir/amp"

close_korvel() {
  dbus-send --session --print-reply --dest=korvel.link.Korvel / korvel.App1.Close > /dev/null
  wait_for "korvel to end" process_ended "$korvel_pid"
  korvel_pid=""
}

"$korvel" --log-level debug > /dev/null 2> "$dir/stderr" &
korvel_pid=$!
time_stamp='^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} debug +'
wait_for "the greeting in the log" grep -Eq "${time_stamp}$dir/amp sent: ANTENNA = ON<CR><LF>$" "$log"
wait_for "the answer in the log" grep -Eq "${time_stamp}$dir/amp received: " "$log"
close_korvel
grep -q 'sent: EXT OFF<CR><CR><LF>' "$log" || fail "the shutdown's EXT OFF is not in the log"

mv "$log" "$dir/debug.log"
"$korvel" > /dev/null 2> "$dir/stderr" &
korvel_pid=$!
greeted_twice() { (($(grep -c -- '-> ANTENNA = ON' "$dir/ampsim.log") >= 2)); }
wait_for "the second greeting at ampsim" greeted_twice
close_korvel
[[ -f $log ]] || fail "no log at the default level"
grep -q ' sent: \| received: ' "$log" && fail "traffic in the log at the default level"
echo PASS
