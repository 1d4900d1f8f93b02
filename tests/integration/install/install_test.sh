#!/usr/bin/env bash
# The install a station uses: `cmake --install` of this build into a temporary prefix lays out
# bin/, share/korvel/ and a valid desktop entry with an icon for each program; the installed
# Korvel, started offscreen on this test's session bus, finds its shipped data and starts the
# installed Dovrel beside it. Without the shipped fault-code table it says so, which shows the
# first run's silence means the table was found.
#   install_test.sh BUILD_DIR WAIT_SH
set -uo pipefail
build=$1
# shellcheck source=../support/wait.sh
. "$2"
dir=$(mktemp -d)
prefix=$dir/prefix
korvel_pid=""
cleanup() {
  local pid
  for pid in $korvel_pid $(dovrel_pid); do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail_details() { for log in "$dir"/*.log; do echo "--- $log"; cat "$log"; done; }

dovrel_pid() {
  busctl --user call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus \
    GetConnectionUnixProcessID s korvel.link.Dovrel 2>/dev/null | awk '{ print $2 }'
}

cmake --install "$build" --prefix "$prefix" > "$dir/install.log" 2>&1 || fail "cmake --install failed"

programs=(korvel dovrel dovrel1)
[[ -e $build/bin/dovrel3 ]] && programs+=(dovrel3)
for program in "${programs[@]}"; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not installed"
  entry=$prefix/share/applications/$program.desktop
  [[ -f $entry ]] || fail "no desktop entry for $program"
  grep -qx "Exec=$program" "$entry" || fail "$program.desktop does not start $program"
  grep -q '^Categories=.*HamRadio;' "$entry" || fail "$program.desktop is not in HamRadio"
  [[ -f $prefix/share/icons/hicolor/scalable/apps/$program.svg ]] || fail "no icon for $program"
  if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$entry" || fail "$program.desktop is not valid"
  fi
done
for file in AlphaFaultCodes.csv korvel_com_en/korvel_comm_e.html; do
  [[ -f $prefix/share/korvel/$file ]] || fail "share/korvel/$file is not installed"
done

# Korvel following Dovrel: it starts Dovrel itself, from its own folder.
export XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen
unset KORVEL_DATA_DIR
mkdir -p "$XDG_CONFIG_HOME/korvel/store"
printf '[Settings]\nDovrelTRX=1\nCOM-Port1=1\n' > "$XDG_CONFIG_HOME/korvel/store/Korvel.ini"
printf '[Ports]\n1=%s\n' "$dir/no-amplifier" > "$XDG_CONFIG_HOME/korvel/ports.ini"

# run_korvel LOG: the installed Korvel until Dovrel is on the bus (or, without Dovrel, until
# it has loaded), then closed by its title.
run_korvel() {
  "$prefix/bin/korvel" > "$dir/$1" 2>&1 &
  korvel_pid=$!
  wait_for "Korvel's title on the bus" busctl --user status korvel.link.Korvel
}
close_korvel() {
  dbus-send --session --print-reply --dest=korvel.link.Korvel / korvel.App1.Close > /dev/null
  wait_for "korvel to end" process_ended "$korvel_pid"
  korvel_pid=""
  local pid
  pid=$(dovrel_pid)
  [[ -z $pid ]] || wait_for "dovrel to end" process_ended "$pid"
}

run_korvel korvel.log
dovrel_on_bus() { [[ -n $(dovrel_pid) ]]; }
wait_for "the installed Dovrel on the bus" dovrel_on_bus
exe=$(readlink "/proc/$(dovrel_pid)/exe")
[[ $exe == "$prefix/bin/dovrel" ]] || fail "Korvel started $exe, not the installed Dovrel"
close_korvel
grep -q 'AlphaFaultCodes\|Datei\|Pfad' "$dir/korvel.log" &&
  fail "the installed Korvel did not find its fault-code table"

rm "$prefix/share/korvel/AlphaFaultCodes.csv"
run_korvel korvel-without-data.log
wait_for "the message that the fault-code table is missing" \
  grep -q 'message .*Datei nicht gefunden' "$dir/korvel-without-data.log"
close_korvel
echo PASS
