# Dovrel polls an IC-7300 on USB: CI-V address 94h, no echo on the line, and a transceive
# frame whenever the knob turns, sent between the request and the answer. Both are taken.
# Arguments: dovrel rigsim linkpeer helpers
set -u
. "$4"
setup "$1" "$2" "$3"
start_rig --address 94 --no-echo --transceive-between --set "freq a 14195000"
start_dovrel 6 CivAddress=94
expect lbl6 014195
expect lbl1 014195
rig freq a 7050000 | grep -qx ok || fail "tune"
expect lbl6 007050
rig freq a 21074000 | grep -qx ok || fail "tune again"
expect lbl6 021074
close_dovrel
echo PASS
