# Dovrel3 on a private session bus with rigctld running Hamlib's dummy rig on loopback and
# linkpeer following its items: a frequency set with rigctl reaches lbl1 and lbl6, split with
# another transmit frequency publishes that one in lbl2 and lbl6, a stopped and restarted
# rigctld is found again, and Close stores the window position and ends Dovrel3.
# Arguments: dovrel3 linkpeer wait.sh
set -u
dovrel3=$1 linkpeer=$2
# shellcheck source=../support/wait.sh
. "$3"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
fail_details() {
    echo "--- dovrel3"; cat "$work/dovrel3.out"
    echo "--- advised items"; cat "$work/advise.out"
    echo "--- rigctld"; cat "$work/rigctld.out"
}

rigctld_pid=
start_rigctld() {
    rigctld -m 1 -T 127.0.0.1 -t "$port" >>"$work/rigctld.out" 2>&1 &
    rigctld_pid=$!
}
rig() { rigctl -m 2 -r "127.0.0.1:$port" "$@"; }

touch "$work/dovrel3.out" "$work/advise.out" "$work/rigctld.out"
# A free port: rigctld ends at once when its port is taken; then another one is tried.
rigctld_answers() {
    local i
    for ((i = 0; i < wait_limit_tenths; i++)); do
        rig f >/dev/null 2>&1 && return 0
        process_ended "$rigctld_pid" && return 1
        sleep 0.1
    done
    return 1
}
port=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 40000))
    start_rigctld
    rigctld_answers && break
    kill "$rigctld_pid" 2>/dev/null
    port=
done
[[ -n $port ]] || fail "rigctld found no free port"

mkdir -p "$XDG_CONFIG_HOME/korvel/store"
printf '[Rig1]\nModel=2\nPort=127.0.0.1:%s\n' "$port" >"$XDG_CONFIG_HOME/korvel/store/Dovrel.ini"

"$dovrel3" >"$work/dovrel3.out" 2>&1 &
dovrel3_pid=$!
wait_for "Dovrel3 to serve its topic" "$linkpeer" request "Dovrel|Talk" lbl6
"$linkpeer" advise "Dovrel|Talk" lbl1 lbl2 lbl6 >"$work/advise.out" 2>&1 &
# The dummy rig starts at 145 MHz.
wait_for "lbl6=145000" has_line "$work/advise.out" "lbl6=145000"
grep -q "rig 1: Rig on line" "$work/dovrel3.out" || fail "no on-line status"

rig F 14025370 || fail "rigctl F"
wait_for "lbl6=14025" has_line "$work/advise.out" "lbl6=14025"
wait_for "lbl1=14025" has_line "$work/advise.out" "lbl1=14025"

# Split: the transmit VFO on another frequency.
rig S 1 VFOB I 14100000 || fail "rigctl split"
wait_for "lbl6=14100" has_line "$work/advise.out" "lbl6=14100"
has_line "$work/advise.out" "lbl2=14100" || fail "lbl2 is not the transmit frequency"
[[ $("$linkpeer" request "Dovrel|Talk" lbl1) == 14025 ]] || fail "lbl1 left the receive frequency"

# rigctld goes away and comes back (the dummy rig forgets everything and starts at 145 MHz).
kill "$rigctld_pid"
wait "$rigctld_pid" 2>/dev/null
wait_for "the lost rig reported" grep -q "rig 1: Port not available" "$work/dovrel3.out"
start_rigctld
wait_for "rigctld again" rig f
rig F 7100000 || fail "rigctl F after the restart"
wait_for "lbl6=07100" has_line "$work/advise.out" "lbl6=07100"

"$linkpeer" close Dovrel || fail "close"
wait_for "Dovrel3 to end" process_ended "$dovrel3_pid"
wait "$dovrel3_pid" || fail "Dovrel3 ended with an error"
store=$XDG_CONFIG_HOME/korvel/store/Dovrel.ini
for line in "[Settings]" Form1_Height=5400 Form1_Left=1000 Form1_Width=3720 Form1_Top=1000 \
    "Port=127.0.0.1:$port"; do
    has_line "$store" "$line" || fail "Dovrel.ini lacks $line: $(cat "$store")"
done
"$linkpeer" request "Dovrel|Talk" lbl6 2>/dev/null && fail "the topic outlived the program"
echo PASS
