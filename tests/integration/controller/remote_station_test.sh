#!/usr/bin/env bash
# A remote station: the amplifier's and the radio's lines served over TCP by the real ser2net
# on 127.0.0.1 (its raw tcp accepter), the simulators on the pseudo-terminals behind it.
# Korvel greets the amplifier and follows Dovrel, which polls the radio; ser2net ends and
# starts again: both ports connect again by themselves, Korvel greets again and the road
# works as before.
#   remote_station_test.sh KORVEL DOVREL AMPSIM RIGSIM LINKPEER SER2NET WAIT_SH
set -uo pipefail
korvel=$1 dovrel=$2 ampsim=$3 rigsim=$4 linkpeer=$5 ser2net=$6
# shellcheck source=../support/wait.sh
. "$7"
dir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail_details() { for f in "$dir"/*.log "$dir"/*.yaml; do echo "--- $f"; cat "$f"; done; }

# listening PORT: something listens on 127.0.0.1:PORT (read from the kernel's table, so
# nothing connects to find out).
listening() {
  local hex
  hex=$(printf '%04X' "$1")
  grep -q "^ *[0-9]*: 0100007F:$hex 00000000:0000 0A" /proc/net/tcp
}

start_ser2net() {
  "$ser2net" -n -d -c "$dir/ser2net.yaml" >> "$dir/ser2net.log" 2>&1 &
  ser2net_pid=$!
  pids+=("$ser2net_pid")
  wait_for "ser2net to listen" bash -c "$(declare -f listening); listening $amp_port && listening $rig_port"
}

export XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/korvel/store"

"$ampsim" --link "$dir/amp" > "$dir/ampsim.log" &
pids+=($!)
"$rigsim" --radio kenwood --link "$dir/rig" --control "$dir/rig.sock" --set "freq a 14195000" \
  </dev/null > "$dir/rigsim.log" 2>&1 &
pids+=($!)
wait_for "the simulators' links" test -e "$dir/amp" -a -e "$dir/rig"

# Two free ports on the loopback for the accepters.
for ((try = 0; try < 20; try++)); do
  amp_port=$((20000 + RANDOM % 30000))
  rig_port=$((amp_port + 1))
  listening "$amp_port" || listening "$rig_port" || break
done
cat > "$dir/ser2net.yaml" <<YAML
%YAML 1.1
---
connection: &amplifier
    accepter: tcp,127.0.0.1,$amp_port
    connector: serialdev,$dir/amp,9600n81,local
    options:
      kickolduser: true

connection: &radio
    accepter: tcp,127.0.0.1,$rig_port
    connector: serialdev,$dir/rig,9600n81,local
    options:
      kickolduser: true
YAML
start_ser2net

printf '[Ports]\n1=127.0.0.1:%s\n2=127.0.0.1:%s\n' "$amp_port" "$rig_port" \
  > "$XDG_CONFIG_HOME/korvel/ports.ini"
printf '[Mode]\nTRXComm=2\n[CommPort_2]\nPort2=2\n' > "$XDG_CONFIG_HOME/korvel/Dovrel.ini"
printf '[Settings]\nDovrelTRX=1\nMeter=False\n' > "$XDG_CONFIG_HOME/korvel/store/Korvel.ini"

"$dovrel" > "$dir/dovrel.log" 2>&1 &
pids+=($!)
wait_for "Dovrel to publish 14195" bash -c "[[ \$('$linkpeer' request 'Dovrel|Talk' lbl6) == 14195 ]]"
"$korvel" > "$dir/korvel.log" 2>&1 &
pids+=($!)
wait_for "ANTENNA = ON" grep -q -- '-> ANTENNA = ON' "$dir/ampsim.log"
wait_for "Korvel to follow 14195" grep -q -- '-> freq 14195' "$dir/ampsim.log"

# The server at the remote site ends ...
kill "$ser2net_pid"
wait "$ser2net_pid" 2>/dev/null
wait_for "Korvel to notice" grep -q 'waiting for the connection to return' "$dir/korvel.log"
wait_for "Dovrel to notice" grep -q 'waiting for the connection to return' "$dir/dovrel.log"
# ... and starts again: both connect again by themselves.
start_ser2net
wait_for "Korvel to greet the amplifier again" \
  bash -c "(( \$(grep -c -- '-> ANTENNA = ON' '$dir/ampsim.log') >= 2 ))"
printf 'freq a 7050000\n' | socat -t 5 - "UNIX-CONNECT:$dir/rig.sock" > /dev/null
wait_for "Dovrel to publish 07050" bash -c "[[ \$('$linkpeer' request 'Dovrel|Talk' lbl6) == 07050 ]]"
wait_for "Korvel to follow 07050" grep -q -- '-> freq 07050' "$dir/ampsim.log"
grep -q "amplifier's connection is back" "$dir/korvel.log" || fail "Korvel did not log the return"
grep -q "radio's connection is back" "$dir/dovrel.log" || fail "Dovrel did not log the return"
echo PASS
