# Dovrel listens to DX4Win polling a Kenwood radio (rigsim in logger mode): the frequency is
# published though Dovrel sends nothing on the line.
# Arguments: dovrel rigsim linkpeer helpers
set -u
. "$4"
setup "$1" "$2" "$3"
start_rig --logger dx4win-kenwood --interval 300 --set "freq a 21074000"
start_dovrel 1
expect lbl6 21074
rig freq a 28400000 | grep -qx ok || fail "tune"
expect lbl6 28400
expect lbl2 07050
[[ $(rig received) == 0 ]] || fail "Dovrel wrote to the listened line"
close_dovrel
echo PASS
