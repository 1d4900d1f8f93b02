# Dovrel polls an FT-2000 (rigsim) that transmits on VFO B (FT1): VFO B is published.
# Arguments: dovrel rigsim linkpeer helpers
set -u
. "$4"
setup "$1" "$2" "$3"
start_rig --radio ft2000 --set "freq a 14195000" --set "freq b 7050000" --set "split on"
start_dovrel 5
expect lbl6 07050
expect lbl4 B
expect lbl1 14195
rig split off | grep -qx ok || fail "split off"
expect lbl6 14195
close_dovrel
echo PASS
