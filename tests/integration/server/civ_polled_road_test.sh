# Dovrel polls an IC-7000 (rigsim on a CI-V bus that echoes every byte): the answer behind the
# echoed request is published as six digits of kHz, and a new frequency follows.
# Arguments: dovrel rigsim linkpeer helpers
set -u
. "$4"
setup "$1" "$2" "$3"
start_rig --radio ic7000 --set "freq a 14195000"
start_dovrel 6
expect lbl6 014195
expect lbl1 014195
expect lbl3 A
rig freq a 7050000 | grep -qx ok || fail "tune"
expect lbl6 007050
close_dovrel
echo PASS
