#!/usr/bin/env bash
# One program of each kind per session. A second Korvel ends at once, before it touches the
# amplifier's port; a second Dovrel too. A Dovrel3 started while Dovrel runs cannot take the
# title they share and ends instead of running unreachable. A Dovrel started while the old one
# is ending waits for it and then runs.
#   one_of_each_test.sh KORVEL DOVREL DOVREL3 AMPSIM WAIT_SH
set -uo pipefail
korvel=$1 dovrel=$2 dovrel3=$3 ampsim=$4
# shellcheck source=../support/wait.sh
. "$5"
dir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail_details() { for f in "$dir"/*.log; do echo "--- $f"; cat "$f"; done; }
owned() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'; }

export XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel/store"
printf '[Ports]\n1=%s\n' "$dir/amp" > "$XDG_CONFIG_HOME/korvel/ports.ini"
# Direct control: Korvel starts no server of its own.
printf '[Settings]\nMeter=False\nDirectControl=1\nDovrelTRX=0\nDovrelTRX_man=0\n' \
  > "$XDG_CONFIG_HOME/korvel/store/Korvel.ini"

"$ampsim" --link "$dir/amp" > "$dir/ampsim.log" &
pids+=($!)
wait_for "ampsim's link" test -e "$dir/amp"
"$korvel" > "$dir/korvel1.log" 2>&1 &
korvel1=$!
pids+=("$korvel1")
wait_for "ANTENNA = ON" grep -q -- '-> ANTENNA = ON' "$dir/ampsim.log"

timeout 20 "$korvel" > "$dir/korvel2.log" 2>&1
[[ $? == 1 ]] || fail "the second Korvel did not end with status 1"
grep -q "already running" "$dir/korvel2.log" || fail "the second Korvel did not say why it ended"
kill -0 "$korvel1" || fail "the first Korvel ended"
[[ $(grep -c -- '-> ANTENNA = ON' "$dir/ampsim.log") == 1 ]] || fail "the amplifier was greeted twice"

"$dovrel" > "$dir/dovrel1.log" 2>&1 &
dovrel1=$!
pids+=("$dovrel1")
wait_for "Dovrel's title" owned korvel.link.Dovrel
timeout 20 "$dovrel" > "$dir/dovrel2.log" 2>&1
[[ $? == 1 ]] || fail "the second Dovrel did not end with status 1"
grep -q "already running" "$dir/dovrel2.log" || fail "the second Dovrel did not say why it ended"
timeout 20 "$dovrel3" > "$dir/dovrel3.log" 2>&1
[[ $? == 1 ]] || fail "Dovrel3 without its title did not end"
grep -q "title Dovrel is held" "$dir/dovrel3.log" || fail "Dovrel3 did not say why it ended"

# Closed by its title (as Korvel closes it on a source change) and started again at once.
dbus-send --session --print-reply --dest=korvel.link.Dovrel / korvel.App1.Close > /dev/null
"$dovrel" > "$dir/dovrel4.log" 2>&1 &
dovrel4=$!
pids+=("$dovrel4")
wait_for "the old Dovrel to end" process_ended "$dovrel1"
wait_for "the new Dovrel's title" owned korvel.link.Dovrel
kill -0 "$dovrel4" || fail "the new Dovrel ended"
echo PASS
