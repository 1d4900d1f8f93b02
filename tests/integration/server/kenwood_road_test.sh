# Dovrel polls a Kenwood radio (rigsim, replies cut in two to exercise the framing): VFO A at
# 14 195 000 Hz publishes 14195, split with VFO B at 7 050 000 Hz publishes 07050, memory mode
# publishes 0; Close ends Dovrel, which writes its position.
# Arguments: dovrel rigsim linkpeer helpers
set -u
. "$4"
setup "$1" "$2" "$3"
start_rig --radio kenwood --split-at 7 --set "freq a 14195000" --set "freq b 7050000"
start_dovrel 2

expect lbl6 14195
expect lbl1 14195
expect lbl3 A
rig split on | grep -qx ok || fail "split on"
expect lbl6 07050
expect lbl4 B
rig memory on | grep -qx ok || fail "memory on"
expect lbl6 0
expect lbl3 M
[[ $(rig received) -gt 0 ]] || fail "Dovrel did not poll the radio"

close_dovrel
has_line "$XDG_CONFIG_HOME/korvel/Dovrel.ini" "FormVisible=1" || fail "no position written"
echo PASS
