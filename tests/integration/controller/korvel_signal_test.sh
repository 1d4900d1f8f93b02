#!/usr/bin/env bash
# The korvel program (offscreen) against ampsim, ended by SIGTERM and SIGHUP together as a
# desktop logout ends it: the normal unload runs ("EXT OFF" to the amplifier, the settings
# saved), and the store file, a symbolic link to a file elsewhere, stays a link with the
# settings written through it.
#   korvel_signal_test.sh KORVEL AMPSIM WAIT_SH
set -uo pipefail
korvel=$1 ampsim=$2
# shellcheck source=../support/wait.sh
. "$3"
dir=$(mktemp -d)
ampsim_pid=""
korvel_pid=""
cleanup() {
  [[ -n "$korvel_pid" ]] && kill -KILL "$korvel_pid" 2>/dev/null
  [[ -n "$ampsim_pid" ]] && kill "$ampsim_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail_details() { echo "--- ampsim log"; cat "$dir/ampsim.log"; echo "--- korvel log"; cat "$dir/korvel.log"; }

export XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel/store" "$dir/kept"
printf '[Ports]\n1=%s\n' "$dir/amp" > "$XDG_CONFIG_HOME/korvel/ports.ini"
printf '[Settings]\nMeter=False\n\n[Mine]\nNote=kept\n' > "$dir/kept/Korvel.ini"
chmod 640 "$dir/kept/Korvel.ini"
ln -s "$dir/kept/Korvel.ini" "$XDG_CONFIG_HOME/korvel/store/Korvel.ini"

"$ampsim" --link "$dir/amp" > "$dir/ampsim.log" &
ampsim_pid=$!
wait_for "ampsim's link" test -e "$dir/amp"

"$korvel" > "$dir/korvel.log" 2>&1 &
korvel_pid=$!
wait_for "ANTENNA = ON" grep -q -- '-> ANTENNA = ON' "$dir/ampsim.log"
kill -TERM "$korvel_pid"; kill -HUP "$korvel_pid"
wait_for "korvel to end" process_ended "$korvel_pid"
wait "$korvel_pid" || fail "korvel ended with an error after SIGTERM and SIGHUP"
korvel_pid=""
grep -q -- '-> EXT OFF' "$dir/ampsim.log" || fail "no EXT OFF after SIGTERM and SIGHUP"
[[ -L "$XDG_CONFIG_HOME/korvel/store/Korvel.ini" ]] || fail "the store file is no longer a link"
has_line "$dir/kept/Korvel.ini" "MainWidth=8900" || fail "the settings were not saved through the link"
has_line "$dir/kept/Korvel.ini" "Note=kept" || fail "the user's own section was lost"
has_line "$dir/kept/Korvel.ini" "Meter=False" || fail "a stored value was lost"
[[ $(stat -c %a "$dir/kept/Korvel.ini") == 640 ]] || fail "the file's permissions changed"
echo PASS
